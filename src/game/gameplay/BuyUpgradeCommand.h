#pragma once

#include "gameplay/UpgradeCommandBase.h"

// Buys the next level of `Kind` for coins; does nothing when the last level is owned or the
// player cannot pay.
class BuyUpgradeCommand : public UpgradeCommandBase {
public:
    explicit BuyUpgradeCommand(GameContext& context) : UpgradeCommandBase(context) {}

    void Execute() override;
};
