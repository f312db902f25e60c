#pragma once

#include "loop/GameCommandBase.h"

// Puts the sawmill upgrades into effect: a positive `Rate` becomes the production per period, a
// positive `Capacity` the capacity of new and already stocked sawmills. Both are kept between
// runs, so a later rate upgrade applies the last capacity again.
class UpgradeSawmillsCommand : public GameCommandBase {
public:
    explicit UpgradeSawmillsCommand(GameContext& context) : GameCommandBase(context) {}

    void Execute() override;

    int Rate = 0;
    int Capacity = 0;
};
