/*
 * Built only when TIMBER_CHEATS is defined, this drives a cloned cheats panel the way a player
 * would. The template is built as an asset, instantiated under a canvas, and its benchmark panel
 * is opened, run and closed by pointer events. Since the clicks land on the clone, button wiring
 * and references made in the template must carry over to the copied objects.
 */
#ifdef TIMBER_CHEATS

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "services/CPUAnalyzerPanel.h"
#include "ui/PanelTemplates.h"

namespace {

// Goes through the canvas's dispatch with a press and a release at the centre of the target's
// rectangle, so a target without a Widget cannot be clicked.
void Click(engine::ui::Canvas& canvas, engine::GameObject& target) {
    engine::Vec2 at = target.GetComponent<engine::ui::Widget>()->Rect().Center();
    canvas.Dispatch({0, engine::PointerKind::Mouse, engine::PointerPhase::Down, at});
    canvas.Dispatch({0, engine::PointerKind::Mouse, engine::PointerPhase::Up, at});
}

TEST(BenchmarkFromCheatsTest, TheCheatsPanelOpensAndClosesTheBenchmarkPanelOnAClone) {
    engine::World world;
    engine::GameObject& templateRoot = world.CreateAsset("CheatsPanel");
    BuildCheatsPanelTemplate(templateRoot);
    engine::GameObject& canvasObject = world.CreateObject("Canvas");
    auto& canvas = canvasObject.AddComponent<engine::ui::Canvas>();
    engine::GameObject& cheats = world.Instantiate(templateRoot, &canvasObject);

    engine::GameObject* panel = cheats.Find("CPUAnalyzerPanel");
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->GetComponent<CPUAnalyzerPanel>(), nullptr) << "the panel survives cloning";
    EXPECT_FALSE(panel->IsActiveSelf());

    Click(canvas, *cheats.Find("Frame/CPUBenchmark"));
    EXPECT_TRUE(panel->IsActiveSelf());
    Click(canvas, *panel->Find("RunSortingTest"));
    // No figure was typed in, so the run does zero cycles and the label says so.
    EXPECT_NE(
        panel->Find("SortingTestResult")->GetComponent<engine::ui::Text>()->String().find("Cycles count: 0."),
        std::string::npos);
    Click(canvas, *panel->Find("Close"));
    EXPECT_FALSE(panel->IsActiveSelf());
}

} // namespace

#endif
