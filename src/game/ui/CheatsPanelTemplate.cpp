/*
 * Builds the cheats panel's widget tree: a shade, a centred frame and a two-column grid of
 * buttons. A small lambda places the buttons in call order, and their pointers are handed to the
 * CheatsPanel component. The benchmark button and its panel are wired separately through a toggle.
 */
#ifdef TIMBER_CHEATS

#include <string_view>

#include "engine/ui/ShrinkToFit.h"
#include "engine/ui/UIBuilder.h"
#include "services/CPUAnalyzerPanel.h"
#include "services/CPUAnalyzerPanelToggle.h"
#include "ui/CheatsPanel.h"
#include "ui/PanelTemplates.h"

using namespace engine::ui;
using namespace engine::ui::build;

void BuildCheatsPanelTemplate(engine::GameObject& root) {
    root.AddComponent<RectLayout>(RectLayout::Stretch());
    // The frame with a margin round it.
    root.AddComponent<ShrinkToFit>(engine::Vec2{880.0f, 480.0f});
    AddImage(root, "Shade", RectLayout::Stretch(), Color::Rgba(0, 0, 0, 140));
    // Two columns of buttons, so the panel fits a landscape window of 720 lines with the banner.
    constexpr float ButtonWidth = 400.0f, ButtonHeight = 52.0f, Gap = 12.0f;
    constexpr int Rows = 6;
    // The frame comes to 836 by 396. Within the 880 by 480 given to ShrinkToFit, and shifted up by
    // 20, it has 22 units free at the sides and top and 62 below.
    engine::GameObject& frame = Node(
        root, "Frame",
        RectLayout::At(Center, {0, -20}, {2 * ButtonWidth + 3 * Gap, Rows * (ButtonHeight + Gap) + Gap}));
    AddImage(frame, "Background", RectLayout::Stretch(), Color::Rgba(40, 40, 60, 240));

    constexpr Color ButtonColor = Color::Rgba(90, 90, 130);
    int placed = 0;
    // Fills the left column first, then the right. The eighth button (placed = 7) lands at x =
    // 424, y = 76. The grid holds twelve, all used: a thirteenth would cover the first button of
    // the right column unless Rows grows.
    auto next = [&](std::string name, std::string_view label) {
        const float x = placed < Rows ? Gap : 2 * Gap + ButtonWidth;
        const float y = Gap + static_cast<float>(placed % Rows) * (ButtonHeight + Gap);
        ++placed;
        Button& button =
            AddButton(frame, std::move(name), RectLayout::At(TopLeft, {x, y}, {ButtonWidth, ButtonHeight}),
                      ButtonColor, label);
        return &button;
    };
    CheatsPanel::Parts parts;
    parts.getCoinsButton = next("GetCoins", "+1000 COINS");
    parts.getWoodButton = next("GetWood", "+1000 WOOD");
    parts.getLevelButton = next("GetLevel", "NEXT LEVEL");
    parts.openIslandsButton = next("OpenIslands", "OPEN ISLANDS");
    parts.openBuildingsButton = next("OpenBuildings", "OPEN BUILDINGS");
    parts.collectDropOfferButton = next("CollectDropOffer", "COLLECTED DROP OFFER");
    parts.chestOfferButton = next("ChestOffer", "CHEST OFFER");
    parts.longAxeOfferButton = next("LongAxeOffer", "LONG AXE OFFER");
    parts.goldenAxeOfferButton = next("GoldenAxeOffer", "GOLDEN AXE OFFER");
    parts.doubleExchangeRateOfferButton = next("DoubleExchangeRateOffer", "EXCHANGE RATE OFFER");
    parts.closeButton = next("Close", "CLOSE");
    root.AddComponent<CheatsPanel>(parts);

    // The processor benchmark, for developers comparing machines: hidden until asked for.
    Button& benchmark = *next("CPUBenchmark", "CPU BENCHMARK");
    CPUAnalyzerPanel& panel = CPUAnalyzerPanel::Create(root);
    panel.GetGameObject().SetActive(false);
    // Searched from the benchmark panel's own object, so this is its "Close" and not the cheats
    // button of that name. The result is dereferenced directly, so the child and its Button must
    // exist.
    Button& closeBenchmark = *panel.GetGameObject().Find("Close")->GetComponent<Button>();
    root.AddComponent<CPUAnalyzerPanelToggle>(benchmark, closeBenchmark, panel.GetGameObject());
}

#endif
