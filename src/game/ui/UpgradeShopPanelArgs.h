#pragma once

#include <vector>

#include "core/ReactiveProperty.h"
#include "engine/core/Delegate.h"
#include "models/UpgradeKind.h"
#include "models/UpgradeModel.h"
#include "ui/UIPanelArgs.h"

// One showing of the upgrade shop: the owned and the next level of each kind shown, the coins the
// rows are priced against, and the router's callbacks.
class UpgradeShopPanelArgs : public UIPanelArgs {
public:
    std::vector<UpgradeModel*> CurrentUpgrades;
    std::vector<UpgradeModel*> NextUpgrades;
    // Read when the rows are built.
    IntReactiveProperty* Coins = nullptr;
    engine::Delegate<void(UpgradeKind)> BuyClickedCallback;
    engine::Delegate<void(UpgradeKind)> FreeClickedCallback;
    engine::Delegate<void()> CloseCallback;
    bool IsRewardedVideoAvailable = true;
};
