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
// The texts' part of a row: three lines beside the icon.
constexpr float TextsHeight = 110.0f;
// Texts lie left of the buttons: from the icon's right to this far from the row's right.
constexpr float TextLeft = 106.0f;
constexpr float ButtonsWidth = 340.0f;
// Narrow, the buttons share a line under the texts, each half the row wide (a row is 40 narrower
// than the frame: its root's margins and its own) with 10 at each side and between.
constexpr float NarrowButtonsHeight = 70.0f;
constexpr float NarrowButtonsGap = 12.0f;
constexpr engine::Vec2 NarrowButtonSize{(UpgradeShopPanel::NarrowFrame.x - 40.0f - 30.0f) * 0.5f,
                                        NarrowButtonsHeight};

// The places of a row's parts in the wide and in the narrow arrangement.
struct RowPlaces {
    float height;
    RectLayout icon;
    RectLayout texts;
    RectLayout buy;
    RectLayout free;
};

RowPlaces PlacesOf(bool narrow) {
    if (!narrow) {
        // The text column stretches across the row between the icon and the buttons.
        RectLayout texts = RectLayout::Stretch();
        texts.SizeDelta = {-(TextLeft + ButtonsWidth + 10.0f), 0.0f};
        texts.AnchoredPosition = {(TextLeft - ButtonsWidth - 10.0f) * 0.5f, 0.0f};
        return {TextsHeight, RectLayout::At(Left, {10, 0}, {84, 84}, {0, 0.5f}), texts,
                RectLayout::At(Right, {-180, 0}, {160, 70}, {1, 0.5f}),
                RectLayout::At(Right, {-10, 0}, {160, 70}, {1, 0.5f})};
    }
    // The text column spans the row right of the icon, along its top.
    RectLayout texts =
        RectLayout::At(Top, {(TextLeft - 10.0f) * 0.5f, 0}, {-(TextLeft + 10.0f), TextsHeight});
    texts.AnchorMin.x = 0.0f;
    texts.AnchorMax.x = 1.0f;
    return {TextsHeight + NarrowButtonsGap + NarrowButtonsHeight + NarrowButtonsGap,
            RectLayout::At(TopLeft, {10, (TextsHeight - 84.0f) * 0.5f}, {84, 84}), texts,
            RectLayout::At(BottomLeft, {10, -NarrowButtonsGap}, NarrowButtonSize),
            RectLayout::At(BottomRight, {-10, -NarrowButtonsGap}, NarrowButtonSize)};
}

void Place(engine::GameObject& object, const RectLayout& at) {
    RectLayout& layout = *object.GetComponent<RectLayout>();
    layout.AnchorMin = at.AnchorMin;
    layout.AnchorMax = at.AnchorMax;
    layout.Pivot = at.Pivot;
    layout.AnchoredPosition = at.AnchoredPosition;
    layout.SizeDelta = at.SizeDelta;
}

// One row of the shop; the rows stack downwards from their root's top. Three lines of text beside
// the icon (the name; the level owned and the experience of the next; what it increases), then the
// price and free buttons: no text shares a line's span with another.
engine::GameObject& BuildRowPrototype(engine::World& world) {
    const RowPlaces wide = PlacesOf(false);
    engine::GameObject& row = world.CreateAsset("UpgradeItemSubPanel");
    row.AddComponent<RectLayout>(RectLayout::At(Top, {0, 0}, {0, wide.height}));
    // Rows fill the width of their root.
    RectLayout* layout = row.GetComponent<RectLayout>();
    layout->AnchorMin = {0.0f, 0.0f};
    layout->AnchorMax = {1.0f, 0.0f};
    layout->SizeDelta = {-20.0f, wide.height};

    UpgradeItemSubPanel::Parts parts;
    AddImage(row, "Background", RectLayout::Stretch(), RowBack);
    parts.itemIcon = &AddImage(row, "Icon", wide.icon, Color::White());
    engine::GameObject& texts = Node(row, "Texts", wide.texts);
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

    parts.upgradeBuyButton = &AddButton(row, "Buy", wide.buy, BuyGreen);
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
    parts.upgradeFreeButton = &AddButton(row, "Free", wide.free, FreeBlue, "FREE", 26);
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

void UpgradeItemSubPanel::Arrange(bool narrow) {
    const RowPlaces places = PlacesOf(narrow);
    GetGameObject().GetComponent<RectLayout>()->SizeDelta.y = places.height;
    Place(_parts.itemIcon->GetGameObject(), places.icon);
    Place(*_parts.itemUpgradeDescriptionText->GetGameObject().Parent(), places.texts);
    Place(_parts.upgradeBuyButton->GetGameObject(), places.buy);
    Place(_parts.upgradeFreeButton->GetGameObject(), places.free);
}

void BuildUpgradeShopPanelTemplate(engine::GameObject& root) {
    engine::World& world = root.GetWorld();
    root.AddComponent<RectLayout>(RectLayout::Stretch());
    // The frame with a margin round it.
    root.AddComponent<ShrinkToFit>(UpgradeShopPanel::WideFrame + UpgradeShopPanel::RoomRound);
    AddImage(root, "Shade", RectLayout::Stretch(), Shade);
    // Wide until the panel sees the window it is shown in.
    engine::GameObject& frame =
        Node(root, "Frame", RectLayout::At(Center, {0, 0}, UpgradeShopPanel::WideFrame));
    AddImage(frame, "Background", RectLayout::Stretch(), Frame);
    AddText(frame, "Title", RectLayout::At(Top, {0, 16}, {600, 50}), "UPGRADES", 40);

    UpgradeShopPanel::Parts parts;
    parts.frame = &frame;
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
