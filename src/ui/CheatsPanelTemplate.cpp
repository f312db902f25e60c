/*
 * Builds the cheats panel under a given root, in builds that define TIMBER_CHEATS: a shade, a
 * framed column of buttons and a hidden benchmark panel. One lambda places each button and returns
 * its pointer; most go to CheatsPanel as its parts, the last to the toggle that links it with the
 * benchmark.
 */
#ifdef TIMBER_CHEATS

#include <string_view>

#include "engine/ui/UIBuilder.h"
#include "services/CPUAnalyzerPanel.h"
#include "services/CPUAnalyzerPanelToggle.h"
#include "ui/CheatsPanel.h"
#include "ui/PanelTemplates.h"

using namespace engine::ui;
using namespace engine::ui::build;

void BuildCheatsPanelTemplate(engine::GameObject& root) {
    root.AddComponent<RectLayout>(RectLayout::Stretch());
    AddImage(root, "Shade", RectLayout::Stretch(), Color::Rgba(0, 0, 0, 140));
    engine::GameObject& frame = Node(root, "Frame", RectLayout::At(Center, {0, 0}, {520, 760}));
    AddImage(frame, "Background", RectLayout::Stretch(), Color::Rgba(40, 40, 60, 240));

    constexpr Color ButtonColor = Color::Rgba(90, 90, 130);
    // The top of the next button. Each step of 62 is a height of 52 plus a gap of 10, so the order
    // of the calls is the order on screen. The twelfth button starts at 12 + 11 * 62 = 694 and
    // ends at 746, inside the frame's 760; one more would not fit.
    float y = 12.0f;
    auto next = [&](std::string name, std::string_view label) {
        Button& button =
            AddButton(frame, std::move(name), RectLayout::At(Top, {0, y}, {480, 52}), ButtonColor, label);
        y += 62.0f;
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
    // Looked up from the benchmark panel's own object, since the frame has a button named "Close"
    // too.
    Button& closeBenchmark = *panel.GetGameObject().Find("Close")->GetComponent<Button>();
    root.AddComponent<CPUAnalyzerPanelToggle>(benchmark, closeBenchmark, panel.GetGameObject());
}

#endif
