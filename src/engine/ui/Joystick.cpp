/*
 * Turns a pointer drag, held keys or a gamepad stick into one direction vector no longer than 1.
 * The pointer handlers store a direction while a press lasts, and Read prefers it to the devices,
 * which are polled afresh on each call. Screen y is flipped on the way in and flipped back for the
 * handle's offset.
 */
#include "engine/ui/Joystick.h"

#include <algorithm>

#include "engine/scene/World.h"

namespace engine::ui {

const InputState& Joystick::ReadInput() const {
    return Input ? *Input : GetWorld().Get<InputState>();
}

Vec2 Joystick::ApplyDeadZone(Vec2 direction, float deadZone) {
    const float length = direction.Length();
    // Lengths past the dead zone are not rescaled, so output starts at the dead zone's own length,
    // not at zero.
    if (length <= 0.0f || length < deadZone) {
        return {};
    }
    return length > 1.0f ? direction * (1.0f / length) : direction;
}

Vec2 Joystick::DirectionFor(const ScreenRect& rect, Vec2 position, float handleRange, float deadZone) {
    // The shorter side sets the throw: a 200 by 100 rectangle at range 1 has radius 50, so a
    // pointer 25 pixels above the centre gives (0, 0.5).
    const float radius = std::min(rect.width, rect.height) * 0.5f * handleRange;
    if (radius <= 0.0f) {
        return {};
    }
    const Vec2 offset = position - rect.Center();
    // Screen y grows downwards; the stick's y points up.
    return ApplyDeadZone({offset.x / radius, -offset.y / radius}, deadZone);
}

Vec2 Joystick::KeyboardDirection(const InputState& input) {
    // While a panel moves its focus with the arrows, only W A S D walk.
    const bool arrows = !input.DirectionsCaptured();
    auto held = [&](Key a, Key b) {
        return (arrows && input.GetKey(a)) || input.GetKey(b);
    };
    // Opposite keys cancel out; Right and Up give (1, 1), which is cut to about (0.71, 0.71).
    Vec2 direction{static_cast<float>(held(Key::Right, Key::D)) - static_cast<float>(held(Key::Left, Key::A)),
                   static_cast<float>(held(Key::Up, Key::W)) - static_cast<float>(held(Key::Down, Key::S))};
    return ApplyDeadZone(direction, 0.0f);
}

Vec2 Joystick::DeviceDirection() const {
    const InputState& input = ReadInput();
    const Vec2 keys = KeyboardDirection(input);
    if (keys.x != 0.0f || keys.y != 0.0f) {
        return keys;
    }
    // Checked after the keys, because W A S D still count while the directions are captured.
    if (input.DirectionsCaptured()) {
        return {};
    }
    return ApplyDeadZone(input.GamepadStick(), DeadZone);
}

Vec2 Joystick::Direction() const {
    return Read().direction;
}

bool Joystick::IsPressed() const {
    return Read().pressed;
}

Joystick::Reading Joystick::Read() const {
    // A held pointer counts as pressed even when its direction is zero inside the dead zone.
    if (_pointerHeld) {
        return {true, _pointerDirection};
    }
    const Vec2 device = DeviceDirection();
    return {device.x != 0.0f || device.y != 0.0f, device};
}

float Joystick::ThrowRadius() const {
    const ScreenRect rect = Rect();
    return std::min(rect.width, rect.height) * 0.5f * HandleRange;
}

Vec2 Joystick::HandleOffset() const {
    const Vec2 direction = Direction();
    const float radius = ThrowRadius();
    return {direction.x * radius, -direction.y * radius};
}

void Joystick::OnPointerDown(const PointerEventData& event) {
    _pointerHeld = true;
    _pointerDirection = DirectionFor(Rect(), event.position, HandleRange, DeadZone);
}

void Joystick::OnPointerDrag(const PointerEventData& event) {
    // A drag that arrives after a cancel must not set a direction again.
    if (_pointerHeld) {
        _pointerDirection = DirectionFor(Rect(), event.position, HandleRange, DeadZone);
    }
}

void Joystick::OnPointerUp(const PointerEventData&) {
    OnPointerCancel();
}

void Joystick::OnPointerCancel() {
    _pointerHeld = false;
    _pointerDirection = {};
}

} // namespace engine::ui
