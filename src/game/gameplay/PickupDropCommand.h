#pragma once

#include "loop/GameCommandBase.h"

// Per frame: placed drop within the magnet's reach of the avatar is picked up. Wood is credited
// at once; every drop is reported to the offers, which turn chests and timed axes into offers.
class PickupDropCommand : public GameCommandBase {
public:
    // Drop must lie this long before it can be picked up, so that it is seen landing.
    static constexpr float PickupDelay = 1.0f;

    explicit PickupDropCommand(GameContext& context) : GameCommandBase(context) {}

    void Execute() override;
};
