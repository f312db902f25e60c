/*
 * A panel for running the processor benchmarks by hand and reading their reports. Create builds
 * the controls and attaches the component to the panel's root; Awake then connects the buttons and
 * input fields to the handlers. Finished edits store the array size and cycle count, and the next
 * sorting run reads them. Each test runs to its end inside the click handler, which does not
 * return until the report text is set.
 */
#include "services/CPUAnalyzerPanel.h"

#include <charconv>
#include <new>

#include <fmt/format.h>

#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIBuilder.h"
#include "services/CPUAnalyzer.h"

namespace {

using ClickCallback = engine::Delegate<void()>;
using EditCallback = engine::Delegate<void(std::string_view)>;

// Text that is not a whole number leaves the value as it was.
void ParseWholeNumber(std::string_view text, int& value) {
    int parsed = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The whole text must be consumed: "12a" parses as 12 but stops early and is rejected, as are
    // empty text and numbers too large for an int. "-5" is accepted.
    if (error == std::errc() && end == text.data() + text.size() && !text.empty()) {
        value = parsed;
    }
}

} // namespace

// The controls are kept as pointers rather than references so that RemapReferences can point them
// elsewhere.
CPUAnalyzerPanel::CPUAnalyzerPanel(engine::ui::Button& runMathTest, engine::ui::Text& mathTestResult,
                                   engine::ui::Button& runSortingTest, engine::ui::InputField& arraySizeField,
                                   engine::ui::InputField& cyclesCountField,
                                   engine::ui::Text& sortingTestResult)
    : _runMathTest(&runMathTest), _mathTestResult(&mathTestResult), _runSortingTest(&runSortingTest),
      _sortingTestArraySize(&arraySizeField), _sortingTestCyclesCount(&cyclesCountField),
      _sortingTestResult(&sortingTestResult) {}

// Replaces each control pointer with its counterpart from the clone map, so that a cloned panel
// works with its own controls. A control pointer added to the class needs a line here as well.
void CPUAnalyzerPanel::RemapReferences(const engine::CloneMap& map) {
    _runMathTest = map.Map(_runMathTest);
    _mathTestResult = map.Map(_mathTestResult);
    _runSortingTest = map.Map(_runSortingTest);
    _sortingTestArraySize = map.Map(_sortingTestArraySize);
    _sortingTestCyclesCount = map.Map(_sortingTestCyclesCount);
    _sortingTestResult = map.Map(_sortingTestResult);
}

void CPUAnalyzerPanel::Awake() {
    // Connects to whatever the pointers refer to at this moment, so any remapping has to come
    // first. The connections are collected in _inputs.
    _inputs.Add(_runMathTest->Clicked.Connect(ClickCallback::Bind<&CPUAnalyzerPanel::RunMathTest>(this)));
    _inputs.Add(
        _runSortingTest->Clicked.Connect(ClickCallback::Bind<&CPUAnalyzerPanel::RunSortingTest>(this)));
    _inputs.Add(_sortingTestArraySize->EditEnded.Connect(
        EditCallback::Bind<&CPUAnalyzerPanel::ArraySizeEdited>(this)));
    _inputs.Add(_sortingTestCyclesCount->EditEnded.Connect(
        EditCallback::Bind<&CPUAnalyzerPanel::CyclesCountEdited>(this)));
    _mathTestResult->SetText("");
    _sortingTestResult->SetText("");
}

void CPUAnalyzerPanel::RunMathTest() {
    _mathTestResult->SetText("");
    // Always uses the built-in cycle count; the input fields affect only the sorting test.
    CPUTestResult result = CPUAnalyzer::CPUMathTest(CPUMathTestConstants::CyclesCount);
    _mathTestResult->SetText(result.ToString(GetWorld().Get<engine::Platform>().System().processorType));
}

void CPUAnalyzerPanel::RunSortingTest() {
    _sortingTestResult->SetText("");
    // The test allocates its list anew in each cycle, so the exception can come from inside
    // CPUSortingTest; the message then replaces the report.
    try {
        CPUSortingTestResult result =
            CPUAnalyzer::CPUSortingTest(sortingTestCyclesCount, sortingTestArraySize);
        _sortingTestResult->SetText(
            result.ToString(GetWorld().Get<engine::Platform>().System().processorType));
    } catch (const std::bad_alloc&) {
        // A size typed into the field can ask for more memory than the machine has.
        _sortingTestResult->SetText(
            fmt::format("Not enough memory to sort {0} elements.", sortingTestArraySize));
    }
}

// Takes effect at the next run. Rejected text leaves the previous size in use although the field
// may still show what was typed.
void CPUAnalyzerPanel::ArraySizeEdited(std::string_view text) {
    ParseWholeNumber(text, sortingTestArraySize);
}

void CPUAnalyzerPanel::CyclesCountEdited(std::string_view text) {
    ParseWholeNumber(text, sortingTestCyclesCount);
}

// Builds the controls first because the component's constructor needs references to them, and
// returns the component, which lives on the new root node.
CPUAnalyzerPanel& CPUAnalyzerPanel::Create(engine::GameObject& parent) {
    namespace b = engine::ui::build;
    using engine::ui::RectLayout;
    engine::GameObject& root = b::Node(parent, "CPUAnalyzerPanel", RectLayout::Stretch(40));
    b::AddImage(root, "Background", RectLayout::Stretch(), {0.1f, 0.12f, 0.16f, 0.92f});
    // Rows that fit the narrowest canvas; each report wraps inside a label across the panel.
    auto report = [&](const char* name, float top, float height) -> engine::ui::Text& {
        RectLayout across;
        // The anchors span the parent's width, so the size is a difference from it: -40 about a
        // centred pivot leaves 20 on each side.
        across.AnchorMin = {0.0f, 0.0f};
        across.AnchorMax = {1.0f, 0.0f};
        across.Pivot = {0.5f, 0.0f};
        across.AnchoredPosition = {0.0f, top};
        across.SizeDelta = {-40.0f, height};
        engine::ui::Text& text = b::AddText(root, name, across, "", 20);
        text.Alignment = engine::ui::TextAlignment::Left;
        text.WordWrap = true;
        return text;
    };
    auto& runMath = b::AddButton(root, "RunMathTest", RectLayout::At(b::TopLeft, {20, 20}, {260, 56}),
                                 {0.2f, 0.5f, 0.9f, 1}, "Math test");
    // Rows are placed by hand: the button ends at 20 + 56 = 76 and this report fills 90 to 170,
    // above the sorting row at 190. Making a report taller means moving the rows below it.
    auto& mathResult = report("MathTestResult", 90, 80);
    auto& runSorting = b::AddButton(root, "RunSortingTest", RectLayout::At(b::TopLeft, {20, 190}, {260, 56}),
                                    {0.2f, 0.5f, 0.9f, 1}, "Sorting test");
    auto& arraySize = b::AddInputField(root, "SortingTestArraySize",
                                       RectLayout::At(b::TopLeft, {300, 190}, {200, 56}), "Array size");
    auto& cycles = b::AddInputField(root, "SortingTestCyclesCount",
                                    RectLayout::At(b::TopLeft, {520, 190}, {200, 56}), "Cycles");
    // Starts below the sorting row, which ends at 190 + 56 = 246.
    auto& sortingResult = report("SortingTestResult", 260, 120);
    b::AddButton(root, "Close", RectLayout::At(b::TopRight, {-20, 20}, {160, 56}), {0.5f, 0.5f, 0.6f, 1},
                 "Close");
    // The order must match the constructor's: the two buttons, two texts and two input fields
    // share types, so a swapped pair would still compile.
    return root.AddComponent<CPUAnalyzerPanel>(runMath, mathResult, runSorting, arraySize, cycles,
                                               sortingResult);
}
