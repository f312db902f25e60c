#pragma once

#include "loop/GameCommandBase.h"

// Pays up and opens every building paired with an open island, without experience.
class CheatsOpenBuildingsCommand : public GameCommandBase {
public:
    explicit CheatsOpenBuildingsCommand(GameContext& context) : GameCommandBase(context) {}

    void Execute() override;
};
