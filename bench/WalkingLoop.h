#pragma once

#include <array>
#include <cstddef>

#include "HeadlessGame.h"
#include "engine/input/InputState.h"
#include "loop/GameContext.h"
#include "ui/OfferRouter.h"

// The HUD's joystick is driven by the arrow keys around a loop on the first island that passes
// four trees: the avatar walks, turns, swings at the trees in reach, picks up the drop, gains
// wood and experience, and the camera follows. A chest or a timed axe offer pauses the game; the
// player declines it at once, as a hurried player does.
class WalkingLoop {
public:
    WalkingLoop(engine::InputState& input, GameContext& context) : _input(input), _context(context) {
        _input.KeyDown(Legs[0].key);
    }
    ~WalkingLoop() { _input.KeyUp(Legs[_leg].key); }
    WalkingLoop(const WalkingLoop&) = delete;
    WalkingLoop& operator=(const WalkingLoop&) = delete;

    // Walks on for that many frames of the game.
    void Walk(HeadlessGame& game, int frames) {
        for (; frames > 0; --frames) {
            Advance();
            game.Frame();
        }
    }

    // Holds the key of the current leg; call once before every frame.
    void Advance() {
        if (_context.OfferRouter->IsOpen()) {
            OfferRouter::ClickCallback decline = _context.OfferRouter->CancelCallback;
            decline();
        }
        if (++_frame < Legs[_leg].frames) {
            return;
        }
        _input.KeyUp(Legs[_leg].key);
        _leg = (_leg + 1) % Legs.size();
        _frame = 0;
        _input.KeyDown(Legs[_leg].key);
    }

private:
    struct Leg {
        engine::Key key;
        int frames;
    };
    // From the spawn point: south 3, east 4, west 7, north 3 and east 3 back to the start.
    static constexpr std::array<Leg, 5> Legs{{{engine::Key::Down, 22},
                                              {engine::Key::Right, 30},
                                              {engine::Key::Left, 52},
                                              {engine::Key::Up, 22},
                                              {engine::Key::Right, 22}}};

    engine::InputState& _input;
    GameContext& _context;
    std::size_t _leg = 0;
    int _frame = 0;
};
