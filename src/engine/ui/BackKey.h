#pragma once

#include "engine/input/InputState.h"

namespace engine::ui {

// The device's back key went down in this frame: Escape on a keyboard, the back button or B of a
// gamepad.
inline bool BackKeyWentDown(const InputState& input) {
    return input.GetKeyDown(Key::Escape) || input.GetGamepadButtonDown(GamepadButton::Back) ||
           input.GetGamepadButtonDown(GamepadButton::East);
}

} // namespace engine::ui
