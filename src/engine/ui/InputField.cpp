/*
 * Keeps the field's UTF-8 text and its focus. A click sets the focus, and while it lasts Update
 * applies the frame's typed text, then Backspace, then Enter, raising ValueChanged once for all
 * edits of the frame. Disabling the field drops the focus without raising EditEnded.
 */
#include "engine/ui/InputField.h"

#include "engine/scene/World.h"

namespace engine::ui {

const InputState& InputField::ReadInput() const {
    return Input ? *Input : GetWorld().Get<InputState>();
}

namespace {
// In UTF-8 the bytes after a character's first have 10 as their top bits: é is C3 A9, and only A9
// matches.
bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u;
}

int CharacterCount(std::string_view utf8) {
    int count = 0;
    for (char c : utf8) {
        count += IsContinuationByte(c) ? 0 : 1;
    }
    return count;
}
} // namespace

void InputField::SetText(std::string_view text) {
    if (text == _text) {
        return;
    }
    _text.clear();
    Append(text);
    ValueChanged.Raise(_text);
}

void InputField::EndEdit() {
    if (!_focused) {
        return;
    }
    // Cleared before the callback, so a listener that calls EndEdit again returns at once.
    _focused = false;
    EditEnded.Raise(_text);
}

void InputField::OnPointerClick(const PointerEventData&) {
    Focus();
}

void InputField::OnDisable() {
    Widget::OnDisable();
    _focused = false;
}

void InputField::Append(std::string_view utf8) {
    // Whole characters only: a limit never cuts a character in half.
    std::size_t i = 0;
    while (i < utf8.size()) {
        std::size_t end = i + 1;
        while (end < utf8.size() && IsContinuationByte(utf8[end])) {
            ++end;
        }
        // Checked before each character: with a limit of 3 and "ab" present, typing "cd" adds only
        // "c".
        if (CharacterLimit > 0 && CharacterCount(_text) >= CharacterLimit) {
            return;
        }
        _text.append(utf8.substr(i, end - i));
        i = end;
    }
}

void InputField::RemoveLastCharacter() {
    while (!_text.empty() && IsContinuationByte(_text.back())) {
        _text.pop_back();
    }
    if (!_text.empty()) {
        _text.pop_back();
    }
}

void InputField::Update() {
    if (!_focused) {
        return;
    }
    const InputState& input = ReadInput();
    for (const PointerEvent& event : input.PointerEvents()) {
        if (event.phase == PointerPhase::Down && !Rect().Contains(event.position)) {
            EndEdit();
            return;
        }
    }
    // Append only adds bytes, so an unchanged size means the limit let nothing in.
    const std::size_t before = _text.size();
    bool changed = false;
    if (!input.TypedText().empty()) {
        Append(input.TypedText());
        changed = _text.size() != before;
    }
    if (input.GetKeyDown(Key::Backspace) && !_text.empty()) {
        RemoveLastCharacter();
        changed = true;
    }
    if (changed) {
        ValueChanged.Raise(_text);
    }
    // Comes last so that EditEnded carries this frame's typing.
    if (input.GetKeyDown(Key::Enter)) {
        EndEdit();
    }
}

} // namespace engine::ui
