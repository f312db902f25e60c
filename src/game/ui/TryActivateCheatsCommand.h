#pragma once

#include "loop/GameCommandBase.h"

namespace engine {
class InputState;
}

// Opens the cheats panel when the C key went down in this frame or exactly three fingers are on
// the screen.
class TryActivateCheatsCommand : public GameCommandBase {
public:
    explicit TryActivateCheatsCommand(GameContext& context) : GameCommandBase(context) {}

    // Where the keys and touches are read; the process's input unless a test gives its own.
    const engine::InputState* Input = nullptr;

    void Execute() override;
};
