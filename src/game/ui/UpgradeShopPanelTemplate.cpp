/*
 * Builds the object tree of the upgrade shop in code and attaches the scripts that drive it. A row
 * template is made first as an asset with its own UpgradeItemSubPanel, and a factory asset keeps a
 * pointer to it for cloning. The panel's root gets a shade, a frame with title and close button,
 * and an empty stack where the cloned rows go. Controls are created before the script that uses
 * them, since each script receives its Parts by value.
 */
#include "engine/scene/World.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/VerticalStack.h"
#include "ui/PanelTemplates.h"
#include "ui/UpgradeShopPanel.h"

using namespace engine::ui;
using namespace engine::ui::build;

namespace {
constexpr Color Shade = Color::Rgba(0, 0, 0, 150);
constexpr Color Frame = Color::Rgba(60, 45, 30, 240);
constexpr Color RowBack = Color::Rgba(95, 70, 45, 255);
constexpr Color BuyGreen = Color::Rgba(70, 160, 70);
constexpr Color FreeBlue = Color::Rgba(60, 120, 200);
constexpr float RowHeight = 110.0f;

// One row of the shop; the rows stack downwards from their root's top.
engine::GameObject& BuildRowPrototype(engine::World& world) {
    engine::GameObject& row = world.CreateAsset("UpgradeItemSubPanel");
    row.AddComponent<RectLayout>(RectLayout::At(Top, {0, 0}, {0, RowHeight}));
    // Rows fill the width of their root.
    RectLayout* layout = row.GetComponent<RectLayout>();
    // The anchors span the root from left to right, so the width in SizeDelta is a difference: the
    // row is 20 narrower than its root, while its height is RowHeight itself.
    layout->AnchorMin = {0.0f, 0.0f};
    layout->AnchorMax = {1.0f, 0.0f};
    layout->SizeDelta = {-20.0f, RowHeight};

    UpgradeItemSubPanel::Parts parts;
    AddImage(row, "Background", RectLayout::Stretch(), RowBack);
    parts.itemIcon =
        &AddImage(row, "Icon", RectLayout::At(Left, {10, 0}, {84, 84}, {0, 0.5f}), Color::White());
    parts.itemUpgradeDescriptionText =
        &AddText(row, "Description", RectLayout::At(TopLeft, {106, 8}, {300, 34}), "", 28);
    parts.itemUpgradeDescriptionText->Alignment = TextAlignment::Left;
    parts.itemLevelText = &AddText(row, "Level", RectLayout::At(TopLeft, {420, 8}, {140, 34}), "", 24);
    parts.itemProfitText = &AddText(row, "Profit", RectLayout::At(BottomLeft, {106, -10}, {450, 30}), "", 22);
    parts.itemProfitText->Alignment = TextAlignment::Left;
    parts.experienceAmountText =
        &AddText(row, "Experience", RectLayout::At(TopRight, {-330, 8}, {110, 34}), "", 24);
    // Both buttons are placed from the right edge: the free one covers 10 to 160 and this one 170
    // to 320, which leaves a gap of 10. The experience text starts at 330, so a wider button needs
    // the others moved too.
    parts.upgradeBuyButton =
        &AddButton(row, "Buy", RectLayout::At(Right, {-170, 0}, {150, 70}, {1, 0.5f}), BuyGreen);
    // The button is made without a caption, because SetPrice writes the price or MAX into its
    // label.
    parts.upgradeBuyText = LabelOf(*parts.upgradeBuyButton);
    parts.upgradeFreeButton =
        &AddButton(row, "Free", RectLayout::At(Right, {-10, 0}, {150, 70}, {1, 0.5f}), FreeBlue, "FREE");
    row.AddComponent<UpgradeItemSubPanel>(parts);
    return row;
}

} // namespace

void BuildUpgradeShopPanelTemplate(engine::GameObject& root) {
    engine::World& world = root.GetWorld();
    root.AddComponent<RectLayout>(RectLayout::Stretch());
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
    // GetIcon uses the kind's numeric value as the index here, so the order must follow
    // UpgradeKind. With four names, indexes 0 to 3 have a picture and 4 gives an empty name.
    parts.iconsFactory = &world.CreateAsset("UpgradeIconsFactory")
                              .AddComponent<UpgradeIconsFactory>(std::vector<std::string>{
                                  "upgrade_axe_force", "upgrade_drop_magnet", "upgrade_sawmill_rate",
                                  "upgrade_sawmill_capacity"});
    root.AddComponent<UpgradeShopPanel>(parts);
}
