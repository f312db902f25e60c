/*
 * Turns the input changes fed during a frame into held states, down and up edges that last one
 * frame, and an ordered list of pointer events. Presses and clear stick pushes also note which
 * device was used last. BeginFrame has to run before the frame's input is fed, because it wipes
 * the edges, events and text gathered so far.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <cmath>

namespace engine {

InputState::InputState() {
    // A frame rarely carries more than a handful of pointer changes; reserving keeps the steady
    // state free of allocations.
    _events.reserve(32);
    _typedText.reserve(32);
}

void InputState::BeginFrame() {
    for (Edge& key : _keys) {
        key.down = key.up = false;
    }
    for (Edge& button : _buttons) {
        button.down = button.up = false;
    }
    _events.clear();
    _typedText.clear();
}

void InputState::Reset() {
    _keys = {};
    _buttons = {};
    _pointers = {};
    _stick = {};
    _lastDevice = InputDevice::None;
    _directionsCaptured = false;
    _events.clear();
    _typedText.clear();
}

void InputState::Press(Edge& edge) {
    // A repeated press of something already held gives no second down edge. A press and release
    // within one frame leave both edges set and held false, so a quick tap still shows.
    if (!edge.held) {
        edge.down = true;
    }
    edge.held = true;
}

void InputState::Release(Edge& edge) {
    if (edge.held) {
        edge.up = true;
    }
    edge.held = false;
}

void InputState::PointerDown(int pointerId, Vec2 position, PointerKind kind) {
    if (!ValidPointer(pointerId)) {
        return;
    }
    _pointers[static_cast<std::size_t>(pointerId)] = {true, kind, position};
    _lastDevice = InputDevice::Pointer;
    _events.push_back({pointerId, kind, PointerPhase::Down, position});
}

void InputState::PointerMove(int pointerId, Vec2 position) {
    if (!ValidPointer(pointerId)) {
        return;
    }
    // Moves count without a press too, so a hovering mouse is tracked; the kind is the one the
    // last press set.
    Pointer& pointer = _pointers[static_cast<std::size_t>(pointerId)];
    pointer.position = position;
    _events.push_back({pointerId, pointer.kind, PointerPhase::Move, position});
}

void InputState::PointerUp(int pointerId, Vec2 position) {
    if (!ValidPointer(pointerId)) {
        return;
    }
    Pointer& pointer = _pointers[static_cast<std::size_t>(pointerId)];
    // An up with no press before it, as after Reset, leaves no event.
    if (!pointer.held) {
        return;
    }
    pointer.held = false;
    pointer.position = position;
    _events.push_back({pointerId, pointer.kind, PointerPhase::Up, position});
}

void InputState::KeyDown(Key key) {
    // Count is one past the last entry of the array.
    if (key != Key::Count) {
        Press(_keys[Index(key)]);
        _lastDevice = InputDevice::Keyboard;
    }
}

void InputState::KeyUp(Key key) {
    if (key != Key::Count) {
        Release(_keys[Index(key)]);
    }
}

void InputState::SetGamepadStick(Vec2 stick) {
    _stick = {std::clamp(stick.x, -1.0f, 1.0f), std::clamp(stick.y, -1.0f, 1.0f)};
    // A stick resting near its centre drifts; only a clear push says the player holds the pad.
    if (std::max(std::abs(_stick.x), std::abs(_stick.y)) > 0.5f) {
        _lastDevice = InputDevice::Gamepad;
    }
}

void InputState::SetGamepadButton(GamepadButton button, bool held) {
    if (button == GamepadButton::Count) {
        return;
    }
    // Only a press marks the gamepad as used; reporting a button as not held, even every frame,
    // leaves the last device alone.
    if (held) {
        Press(_buttons[Index(button)]);
        _lastDevice = InputDevice::Gamepad;
    } else {
        Release(_buttons[Index(button)]);
    }
}

int InputState::TouchCount() const {
    return static_cast<int>(std::count_if(_pointers.begin(), _pointers.end(), [](const Pointer& p) {
        return p.held && p.kind == PointerKind::Touch;
    }));
}

bool InputState::IsPointerHeld(int pointerId) const {
    return ValidPointer(pointerId) && _pointers[static_cast<std::size_t>(pointerId)].held;
}

Vec2 InputState::PointerPosition(int pointerId) const {
    // A released pointer still reports where it was last seen.
    return ValidPointer(pointerId) ? _pointers[static_cast<std::size_t>(pointerId)].position : Vec2{};
}

} // namespace engine
