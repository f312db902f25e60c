#pragma once

#include "loop/GameCommandBase.h"

// Pays up and opens every island, open or not, without experience.
class CheatsOpenIslandsCommand : public GameCommandBase {
public:
    explicit CheatsOpenIslandsCommand(GameContext& context) : GameCommandBase(context) {}

    void Execute() override;
};
