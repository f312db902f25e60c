#pragma once

#include "engine/input/InputState.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

// An on-screen stick. Dragging from inside its rectangle moves the handle; the direction is the
// handle's offset from the centre, each axis from -1 to 1 with y pointing up the screen, no longer
// than 1. On a desktop the arrow keys, W A S D and a gamepad's left stick drive it too.
class Joystick : public Widget {
public:
    WidgetKind Kind() const override { return WidgetKind::Joystick; }

    // Below this length (a fraction of the full throw) the direction is zero.
    float DeadZone = 0.1f;
    // The handle's full throw as a fraction of the half size of the rectangle.
    float HandleRange = 1.0f;
    // Where keys and the gamepad are read; the world's input unless a test gives its own.
    const InputState* Input = nullptr;

    Vec2 Direction() const;
    // A pointer holds the stick, a direction key is held or the gamepad stick is out of its dead zone.
    bool IsPressed() const;
    // Both at once, the keys and the gamepad read once: for the HUD, which wants both every frame.
    struct Reading {
        bool pressed = false;
        Vec2 direction{};
    };
    Reading Read() const;
    // The handle's offset from the centre in screen pixels, for drawing.
    Vec2 HandleOffset() const;

    // The direction a pointer at `position` gives for a stick over `rect`.
    static Vec2 DirectionFor(const ScreenRect& rect, Vec2 position, float handleRange, float deadZone);
    // The direction of the held arrow and W A S D keys, diagonals of length 1.
    static Vec2 KeyboardDirection(const InputState& input);
    // Lengths below the dead zone are zero; longer ones are cut to 1.
    static Vec2 ApplyDeadZone(Vec2 direction, float deadZone);

    bool ReceivesPointer() const override { return true; }
    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerDrag(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnPointerCancel() override;

private:
    const InputState& ReadInput() const;
    Vec2 DeviceDirection() const;
    float ThrowRadius() const;

    bool _pointerHeld = false;
    Vec2 _pointerDirection{};
};

} // namespace engine::ui
