#pragma once

#include "loop/GameCommandBase.h"

class BuildingModel;

// One paced operation at an exchange shop: the carried wood is exchanged for coins, as many lots
// as the operation's size, or else the whole lots that are left at the plain rate.
class ExchangeWoodToCoinsCommand : public GameCommandBase {
public:
    explicit ExchangeWoodToCoinsCommand(GameContext& context) : GameCommandBase(context) {}

    void Execute() override;

    // The exchange shop worked at; any exchange shop exchanges alike.
    BuildingModel* Building = nullptr;
};
