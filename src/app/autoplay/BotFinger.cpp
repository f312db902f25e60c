/*
 * Turns stick directions and button presses into touch events on the canvas. Steer presses once
 * and then only moves that touch until Release lifts it where it last was. Tap uses a pointer
 * number of its own and leaves the stick's state alone.
 */
#include "app/autoplay/BotFinger.h"

#include <algorithm>

#include "engine/input/InputState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"

namespace autoplay {

namespace {

engine::PointerEvent Event(int pointer, engine::PointerPhase phase, Vec2 position) {
    return {pointer, engine::PointerKind::Touch, phase, position};
}

} // namespace

bool BotFinger::Steer(engine::ui::Canvas& canvas, const engine::ui::Joystick& joystick, Vec2 direction) {
    if (direction.x == 0.0f && direction.y == 0.0f) {
        Release(canvas);
        return true;
    }
    const engine::ui::ScreenRect rect = joystick.Rect();
    const Vec2 centre = rect.Center();
    if (!_holding) {
        // Checked only when taking hold: once the touch is down, later calls go on dragging
        // without asking what lies on top.
        if (canvas.PointerTargetAt(centre) != &joystick.GetGameObject()) {
            return false;
        }
        // Touching the middle first leaves the stick in its dead zone until the drag.
        canvas.Dispatch(Event(StickPointer, engine::PointerPhase::Down, centre));
        _holding = true;
        _at = centre;
    }
    // The shorter side sets the throw: a 200 by 100 rect with a HandleRange of 1 gives 100 * 0.5 *
    // 0.9 = 45.
    const float radius = std::min(rect.width, rect.height) * 0.5f * joystick.HandleRange * Throw;
    // Screen y grows downwards, the stick's y upwards.
    const Vec2 to{centre.x + direction.x * radius, centre.y - direction.y * radius};
    // A steady direction sends no further moves.
    if (to.x != _at.x || to.y != _at.y) {
        canvas.Dispatch(Event(StickPointer, engine::PointerPhase::Move, to));
        _at = to;
    }
    return true;
}

void BotFinger::Release(engine::ui::Canvas& canvas) {
    if (_holding) {
        canvas.Dispatch(Event(StickPointer, engine::PointerPhase::Up, _at));
        _holding = false;
    }
}

bool BotFinger::Tap(engine::ui::Canvas& canvas, const engine::ui::Button& button) {
    const Vec2 centre = button.Rect().Center();
    if (canvas.PointerTargetAt(centre) != &button.GetGameObject()) {
        return false;
    }
    canvas.Dispatch(Event(TapPointer, engine::PointerPhase::Down, centre));
    canvas.Dispatch(Event(TapPointer, engine::PointerPhase::Up, centre));
    return true;
}

} // namespace autoplay
