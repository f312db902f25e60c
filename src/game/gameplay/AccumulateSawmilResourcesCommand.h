#pragma once

#include "loop/GameCommandBase.h"

// Per frame: every open, visible sawmill produces wood on its own period until it is full.
class AccumulateSawmilResourcesCommand : public GameCommandBase {
public:
    explicit AccumulateSawmilResourcesCommand(GameContext& context) : GameCommandBase(context) {}

    void Execute() override;
};
