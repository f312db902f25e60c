#pragma once

#include "loop/GameCommandBase.h"

// Starts the game: restores the saved progress, lets the configuration add what the models lack,
// spawns the avatar, and turns drop left lying at the last save into a collected-resources offer.
class StartGameCommand : public GameCommandBase {
public:
    explicit StartGameCommand(GameContext& context) : GameCommandBase(context) {}

    void Execute() override;
};
