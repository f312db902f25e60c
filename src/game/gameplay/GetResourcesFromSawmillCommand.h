#pragma once

#include "loop/GameCommandBase.h"

class BuildingModel;

// One operation at a sawmill: its whole stock of wood goes into the player's backpack.
class GetResourcesFromSawmillCommand : public GameCommandBase {
public:
    explicit GetResourcesFromSawmillCommand(GameContext& context) : GameCommandBase(context) {}

    void Execute() override;

    BuildingModel* Building = nullptr;
};
