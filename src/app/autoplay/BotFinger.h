#pragma once

#include "core/Vec.h"

namespace engine::ui {
class Button;
class Canvas;
class Joystick;
} // namespace engine::ui

// The bot's finger on the screen: it holds the HUD's joystick and taps buttons by sending pointer
// events through the UI canvas, so whatever a player's touch would hit (or miss) is what it hits.
namespace autoplay {

class BotFinger {
public:
    // The touch that holds the joystick, and the one that taps.
    static constexpr int StickPointer = 0;
    static constexpr int TapPointer = 1;
    // How far out the stick is pushed, as a share of its throw.
    static constexpr float Throw = 0.9f;

    // Holds the stick pushed along `direction` (x right, y up); a zero direction lets go. False
    // when something else lies over the stick, so the touch cannot take hold of it.
    bool Steer(engine::ui::Canvas& canvas, const engine::ui::Joystick& joystick, Vec2 direction);
    void Release(engine::ui::Canvas& canvas);
    bool IsHolding() const { return _holding; }

    // Taps the middle of the button: down and up on the same spot. False when the button is not
    // what a touch there would hit.
    static bool Tap(engine::ui::Canvas& canvas, const engine::ui::Button& button);

private:
    bool _holding = false;
    Vec2 _at{};
};

} // namespace autoplay
