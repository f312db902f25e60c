/*
 * Tests the benchmark panel in two ways. The fixture builds a whole panel under a canvas, then
 * presses its buttons by pointer events, raises its input fields' EditEnded directly and reads the
 * result labels. The last test instead hands the panel parts that live outside its own object, to
 * see that its listeners go when it does.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIBuilder.h"
#include "services/CPUAnalyzerPanel.h"

namespace {

class CPUAnalyzerPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject& root = world.CreateObject("Canvas");
        canvas = &root.AddComponent<engine::ui::Canvas>();
        panel = &CPUAnalyzerPanel::Create(root);
    }

    // The fatal assertion leaves this helper, not the test that called it; a missing path is
    // recorded as a failure and the test carries on without the click.
    void Click(const char* path) {
        engine::GameObject* target = panel->GetGameObject().Find(path);
        ASSERT_NE(target, nullptr) << path;
        engine::Vec2 at = target->GetComponent<engine::ui::Widget>()->Rect().Center();
        canvas->Dispatch({0, engine::PointerKind::Mouse, engine::PointerPhase::Down, at});
        canvas->Dispatch({0, engine::PointerKind::Mouse, engine::PointerPhase::Up, at});
    }
    std::string Label(const char* path) {
        return panel->GetGameObject().Find(path)->GetComponent<engine::ui::Text>()->String();
    }
    // Gives the field itself, so a test can raise EditEnded with a text as if typing had just
    // finished. The path must exist, as nothing checks it here.
    engine::ui::InputField& Field(const char* path) {
        return *panel->GetGameObject().Find(path)->GetComponent<engine::ui::InputField>();
    }

    engine::World world;
    engine::ui::Canvas* canvas = nullptr;
    CPUAnalyzerPanel* panel = nullptr;
};

TEST_F(CPUAnalyzerPanelTest, SortingBeforeAnyEditRunsNothingAndSaysSo) {
    EXPECT_EQ(Label("SortingTestResult"), "");
    Click("RunSortingTest");
    // Both figures start at zero, so the label still shows a complete result, with zero cycles
    // over an empty array. The text after "Min: " is left open.
    EXPECT_NE(Label("SortingTestResult").find("Cycles count: 0.Array size: 0. Min: "), std::string::npos)
        << Label("SortingTestResult");
}

TEST_F(CPUAnalyzerPanelTest, EditsSetTheFiguresAndTextThatIsNoNumberIsIgnored) {
    Field("SortingTestArraySize").EditEnded.Raise("64");
    Field("SortingTestCyclesCount").EditEnded.Raise("3");
    // "three" does not parse as a number, so the 3 set just before must survive it.
    Field("SortingTestCyclesCount").EditEnded.Raise("three");
    EXPECT_EQ(panel->sortingTestArraySize, 64);
    EXPECT_EQ(panel->sortingTestCyclesCount, 3);
    Click("RunSortingTest");
    EXPECT_NE(Label("SortingTestResult").find("Cycles count: 3.Array size: 64."), std::string::npos);
}

TEST_F(CPUAnalyzerPanelTest, MathButtonShowsTheFinishedResult) {
    Click("RunMathTest");
    // rfind with position 0 can match only at the very start, so 0 means the label begins with
    // this text. A run stopped by its time limit would begin with "Test not finished" and fail
    // here.
    EXPECT_EQ(Label("MathTestResult").rfind("Test finished with time: ", 0), 0u) << Label("MathTestResult");
}

TEST(CPUAnalyzerPanelLifetimeTest, DestroyingThePanelRemovesItsListenersFromPartsThatStay) {
    namespace b = engine::ui::build;
    using engine::ui::RectLayout;
    // The buttons, texts and fields are children of the canvas, while the panel sits on its own
    // object. Destroying that object leaves the parts alive, and their listener counts can still
    // be read.
    engine::World world;
    engine::GameObject& root = world.CreateObject("Canvas");
    root.AddComponent<engine::ui::Canvas>();
    auto& math = b::AddButton(root, "Math", RectLayout::Stretch(), {1, 1, 1, 1});
    auto& mathText = b::AddText(root, "MathText", RectLayout::Stretch(), "");
    auto& sorting = b::AddButton(root, "Sorting", RectLayout::Stretch(), {1, 1, 1, 1});
    auto& size = b::AddInputField(root, "Size", RectLayout::Stretch(), "");
    auto& cycles = b::AddInputField(root, "Cycles", RectLayout::Stretch(), "");
    auto& sortingText = b::AddText(root, "SortingText", RectLayout::Stretch(), "");
    engine::GameObject& holder = world.CreateObject("Panel", &root);
    holder.AddComponent<CPUAnalyzerPanel>(math, mathText, sorting, size, cycles, sortingText);
    EXPECT_EQ(math.Clicked.Count(), 1u);
    EXPECT_EQ(cycles.EditEnded.Count(), 1u);

    world.Destroy(holder);
    // The counts are read after one step, so removal may happen either in Destroy or during the
    // following frame.
    world.Step(0.1f);
    EXPECT_EQ(math.Clicked.Count(), 0u);
    EXPECT_EQ(sorting.Clicked.Count(), 0u);
    EXPECT_EQ(size.EditEnded.Count(), 0u);
    EXPECT_EQ(cycles.EditEnded.Count(), 0u);
}

} // namespace
