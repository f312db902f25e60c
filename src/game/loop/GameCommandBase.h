#pragma once

#include "core/CommandBase.h"

class GameContext;

// The base of every command that acts on the game context.
class GameCommandBase : public CommandBase<GameContext> {
public:
    explicit GameCommandBase(GameContext& context) : CommandBase<GameContext>(context) {}
};
