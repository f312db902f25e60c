#include "engine/scene/World.h"
#include "engine/ui/ShrinkToFit.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/VerticalStack.h"
#include "ui/PanelTemplates.h"
#include "ui/UpgradeShopPanel.h"

using namespace engine::ui;
using namespace engine::ui::build;

namespace {
constexpr Color Shade = Color::Rgba(0, 0, 0, 150);
constexpr Color Frame = Color::Rgba(60, 45, 30, 245);
constexpr Color RowBack = Color::Rgba(95, 70, 45, 255);
// Dark enough for white labels to read at 4.5:1 or better.
constexpr Color BuyGreen = Color::Rgba(40, 120, 40);
constexpr Color FreeBlue = Color::Rgba(35, 85, 165);
constexpr Color Unaffordable = Color::Rgba(90, 90, 95);
constexpr Color Gold = Color::Rgba(255, 200, 60);
constexpr Color Dim = Color::Rgba(225, 210, 190);
// The profit's design colour, "green", in a shade light enough for the brown row.
constexpr Color ProfitGreen = Color::Rgba(140, 230, 110);
constexpr float RowHeight = 110.0f;
// Texts lie left of the buttons: from the icon's right to this far from the row's right.
constexpr float TextLeft = 106.0f;
constexpr float ButtonsWidth = 340.0f;

// One row of the shop; the rows stack downwards from their root's top. Three lines of text beside
// the icon (the name; the level owned and the experience of the next; what it increases), then the
// price and free buttons: no text shares a line's span with another.
engine::GameObject& BuildRowPrototype(engine::World& world) {
    engine::GameObject& row = world.CreateAsset("UpgradeItemSubPanel");
    row.AddComponent<RectLayout>(RectLayout::At(Top, {0, 0}, {0, RowHeight}));
    // Rows fill the width of their root.
    RectLayout* layout = row.GetComponent<RectLayout>();
    layout->AnchorMin = {0.0f, 0.0f};
    layout->AnchorMax = {1.0f, 0.0f};
    layout->SizeDelta = {-20.0f, RowHeight};

    UpgradeItemSubPanel::Parts parts;
    AddImage(row, "Background", RectLayout::Stretch(), RowBack);
    parts.itemIcon =
        &AddImage(row, "Icon", RectLayout::At(Left, {10, 0}, {84, 84}, {0, 0.5f}), Color::White());
    // The text column: stretched across the row between the icon and the buttons.
    engine::GameObject& texts = Node(row, "Texts", RectLayout::Stretch());
    RectLayout* column = texts.GetComponent<RectLayout>();
    column->SizeDelta = {-(TextLeft + ButtonsWidth + 10.0f), 0.0f};
    column->AnchoredPosition = {(TextLeft - ButtonsWidth - 10.0f) * 0.5f, 0.0f};
    auto line = [&](std::string name, float y, float x, float width, float fontSize, Color color) {
        Text& text = AddText(texts, std::move(name), RectLayout::At(TopLeft, {x, y}, {width, 32}), "",
                             fontSize, color);
        text.Alignment = TextAlignment::Left;
        return &text;
    };
    parts.itemUpgradeDescriptionText = line("Description", 6, 0, 384, 28, Color::White());
    parts.itemLevelText = line("Level", 40, 0, 160, 24, Dim);
    parts.experienceAmountText = line("Experience", 40, 176, 150, 24, Gold);
    parts.itemProfitText = line("Profit", 72, 0, 384, 22, Color::White());
    parts.itemProfitText->Recolor = {{Color::Rgba(0, 128, 0), ProfitGreen}};

    parts.upgradeBuyButton =
        &AddButton(row, "Buy", RectLayout::At(Right, {-180, 0}, {160, 70}, {1, 0.5f}), BuyGreen);
    parts.upgradeBuyButton->DisabledColor = Unaffordable;
    parts.upgradeBuyText = LabelOf(*parts.upgradeBuyButton);
    // The price beside its coin.
    parts.upgradeBuyText->GetGameObject().GetComponent<RectLayout>()->SizeDelta = {-56.0f, 0.0f};
    parts.upgradeBuyText->GetGameObject().GetComponent<RectLayout>()->AnchoredPosition = {22.0f, 0.0f};
    parts.upgradeBuyText->FontSize = 28;
    parts.upgradeBuyCoin =
        &AddImage(parts.upgradeBuyButton->GetGameObject(), "Coin",
                  RectLayout::At(Left, {10, 0}, {38, 38}, {0, 0.5f}), Color::White(), "coin");
    parts.upgradeBuyCoin->RaycastTarget = false;
    parts.upgradeBuyLock = &AddLockMark(*parts.upgradeBuyButton);
    parts.upgradeFreeButton =
        &AddButton(row, "Free", RectLayout::At(Right, {-10, 0}, {160, 70}, {1, 0.5f}), FreeBlue, "FREE", 26);
    // The video mark: the free level comes with an advertisement.
    Text* freeLabel = LabelOf(*parts.upgradeFreeButton);
    freeLabel->GetGameObject().GetComponent<RectLayout>()->SizeDelta = {-60.0f, 0.0f};
    freeLabel->GetGameObject().GetComponent<RectLayout>()->AnchoredPosition = {24.0f, 0.0f};
    Image& video = AddImage(parts.upgradeFreeButton->GetGameObject(), "VideoMark",
                            RectLayout::At(Left, {8, 0}, {44, 44}, {0, 0.5f}), Color::White(), "ads");
    video.RaycastTarget = false;
    row.AddComponent<UpgradeItemSubPanel>(parts);
    return row;
}

} // namespace

void BuildUpgradeShopPanelTemplate(engine::GameObject& root) {
    engine::World& world = root.GetWorld();
    root.AddComponent<RectLayout>(RectLayout::Stretch());
    // The frame with a margin round it.
    root.AddComponent<ShrinkToFit>(engine::Vec2{940.0f, 660.0f});
    AddImage(root, "Shade", RectLayout::Stretch(), Shade);
    engine::GameObject& frame = Node(root, "Frame", RectLayout::At(Center, {0, 0}, {900, 620}));
    AddImage(frame, "Background", RectLayout::Stretch(), Frame);
    AddText(frame, "Title", RectLayout::At(Top, {0, 16}, {600, 50}), "UPGRADES", 40);

    UpgradeShopPanel::Parts parts;
    parts.upgradesRoot = &Node(frame, "Upgrades", RectLayout::Stretch());
    RectLayout* rows = parts.upgradesRoot->GetComponent<RectLayout>();
    rows->AnchoredPosition = {0.0f, 40.0f};
    rows->SizeDelta = {-20.0f, -100.0f};
    parts.upgradesRoot->AddComponent<VerticalStack>();
    parts.closeButton = &AddButton(frame, "Close", RectLayout::At(TopRight, {-10, 10}, {60, 60}),
                                   Color::Rgba(190, 60, 50), "X");

    parts.subPanelsFactory =
        &world.CreateAsset("UISubPanelsFactory").AddComponent<UISubPanelsFactory>(&BuildRowPrototype(world));
    parts.iconsFactory = &world.CreateAsset("UpgradeIconsFactory")
                              .AddComponent<UpgradeIconsFactory>(std::vector<std::string>{
                                  "upgrade_axe_force", "upgrade_drop_magnet", "upgrade_sawmill_rate",
                                  "upgrade_sawmill_capacity"});
    root.AddComponent<UpgradeShopPanel>(parts);
}
