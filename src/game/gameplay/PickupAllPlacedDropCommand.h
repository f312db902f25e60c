#pragma once

#include "loop/GameCommandBase.h"

// Picks up every placed drop at once, its wood counted `Multiplier` times. Run for the
// collected-resources offer on the drop left lying since the last game.
class PickupAllPlacedDropCommand : public GameCommandBase {
public:
    explicit PickupAllPlacedDropCommand(GameContext& context) : GameCommandBase(context) {}

    void Execute() override;

    int Multiplier = 1;
};
