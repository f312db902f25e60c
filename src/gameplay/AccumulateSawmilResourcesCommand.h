#pragma once

#include "loop/GameCommandBase.h"

// Per frame: open, visible sawmills produce wood. The sawmills share one cooldown, so each period
// feeds the first sawmill in line that still has room, and a full one holds up those after it.
class AccumulateSawmilResourcesCommand : public GameCommandBase {
public:
    explicit AccumulateSawmilResourcesCommand(GameContext& context) : GameCommandBase(context) {}

    void Execute() override;
};
