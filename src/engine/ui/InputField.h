#pragma once

#include <string>
#include <string_view>

#include "engine/core/CallbackList.h"
#include "engine/input/InputState.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

// A one-line text entry. A click focuses it; while focused it takes the frame's typed text,
// Backspace removes the last character and Enter ends the edit. A pointer going down elsewhere
// ends the edit too.
class InputField : public Widget {
public:
    InputField() = default;
    // A copy starts without listeners.
    InputField(const InputField& other)
        : Widget(other), Placeholder(other.Placeholder), CharacterLimit(other.CharacterLimit),
          Interactable(other.Interactable), _text(other._text) {}

    WidgetKind Kind() const override { return WidgetKind::InputField; }

    std::string Placeholder;
    // Characters (not bytes) at most; 0: no limit.
    int CharacterLimit = 0;
    bool Interactable = true;
    // Where typed text is read; the world's input unless a test gives its own.
    const InputState* Input = nullptr;
    CallbackList<std::string_view> ValueChanged;
    CallbackList<std::string_view> EditEnded;

    const std::string& Text() const { return _text; }
    void SetText(std::string_view text);
    bool IsFocused() const { return _focused; }
    void Focus() { _focused = Interactable; }
    void EndEdit();

    bool ReceivesPointer() const override { return true; }
    void OnPointerClick(const PointerEventData& event) override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    const InputState& ReadInput() const;
    void Append(std::string_view utf8);
    void RemoveLastCharacter();

    std::string _text;
    bool _focused = false;
};

} // namespace engine::ui
