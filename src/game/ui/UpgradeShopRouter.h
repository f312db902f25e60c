#pragma once

#include <memory>
#include <vector>

#include "engine/core/ScopedConnection.h"
#include "models/UpgradeKind.h"
#include "ui/UIRouterBase.h"

class GameContext;
class UpgradeModel;
class UpgradeShopPanelArgs;

// Opens the upgrade shop when the player stands at it, runs the purchases and free upgrades the
// panel asks for, rebuilding the screen after each, and may show an interstitial when the player
// leaves after upgrading something. A free upgrade is granted once its video was watched to the end.
class UpgradeShopRouter : public UIRouterBase<GameContext> {
public:
    explicit UpgradeShopRouter(GameContext& context) : UIRouterBase<GameContext>(context) {}

    // The panel is shown.
    bool IsNavigated = false;
    // Something was bought or granted since the panel was last opened.
    bool IsAnyUpgradeCompleted = false;

    void Navigate() override;
    void Close() override;

    // Puts the upgrades on sale into `into`: the sawmill upgrades only once a sawmill has produced.
    void CollectAvailable(const std::vector<UpgradeModel*>& upgrades, std::vector<UpgradeModel*>& into) const;

    void BuyUpgradeCallback(UpgradeKind kind);
    void FreeUpgradeCallback(UpgradeKind kind);
    void CloseClickedCallback();

private:
    void Reopen();
    void OnFreeUpgradeVideoShown(bool watched);

    // The free level asked for, and the wait for the end of the video that pays for it.
    UpgradeKind _freeUpgradeKind = UpgradeKind::AxeForce;
    engine::ScopedConnection _rewardedVideo;

    std::shared_ptr<UpgradeShopPanelArgs> _args;
};
