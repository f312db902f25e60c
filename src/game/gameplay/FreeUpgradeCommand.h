#pragma once

#include "gameplay/UpgradeCommandBase.h"

// Grants the next level of `Kind` without payment, after a rewarded video the shop offered.
class FreeUpgradeCommand : public UpgradeCommandBase {
public:
    explicit FreeUpgradeCommand(GameContext& context) : UpgradeCommandBase(context) {}

    void Execute() override;
};
