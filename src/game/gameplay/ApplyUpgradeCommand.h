#pragma once

#include "gameplay/UpgradeCommandBase.h"

// Puts the value of `Level` of `Kind` into effect: the main axe's power, the drop magnet's
// radius, or the sawmills' rate or capacity.
class ApplyUpgradeCommand : public UpgradeCommandBase {
public:
    explicit ApplyUpgradeCommand(GameContext& context) : UpgradeCommandBase(context) {}

    void Execute() override;

    int Level = 0;
};
