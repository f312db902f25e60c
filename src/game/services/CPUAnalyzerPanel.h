#pragma once

#include <string_view>

#include "engine/core/ConnectionSet.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class InputField;
class Text;
} // namespace engine::ui

// A small diagnostic panel: runs either processor benchmark on demand and shows its result text.
// Its parts are given when it is attached, so they are ready when it wakes.
class CPUAnalyzerPanel : public engine::Behaviour {
public:
    CPUAnalyzerPanel(engine::ui::Button& runMathTest, engine::ui::Text& mathTestResult,
                     engine::ui::Button& runSortingTest, engine::ui::InputField& arraySizeField,
                     engine::ui::InputField& cyclesCountField, engine::ui::Text& sortingTestResult);
    // A copy (a cloned template) points at the copies of its parts once they are remapped.
    CPUAnalyzerPanel(const CPUAnalyzerPanel&) = default;

    // 0 until the player edits the fields.
    int sortingTestArraySize = 0;
    int sortingTestCyclesCount = 0;

    // Builds the panel with its buttons, fields and labels under `parent` (a canvas object).
    static CPUAnalyzerPanel& Create(engine::GameObject& parent);

protected:
    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void RunMathTest();
    void RunSortingTest();
    void ArraySizeEdited(std::string_view text);
    void CyclesCountEdited(std::string_view text);

    engine::ui::Button* _runMathTest;
    engine::ui::Text* _mathTestResult;
    engine::ui::Button* _runSortingTest;
    engine::ui::InputField* _sortingTestArraySize;
    engine::ui::InputField* _sortingTestCyclesCount;
    engine::ui::Text* _sortingTestResult;
    engine::ConnectionSet _inputs;
};
