/*
 * Fills one reused argument set with the upgrades on sale, the coins and the button callbacks,
 * then shows the shop panel with it. The panel calls back with the kind clicked: a purchase runs
 * its command at once, while a free upgrade waits for its video to end. If the shop is open
 * afterwards, it is closed and navigated to again, so its rows are built from the models as they
 * then stand. IsNavigated keeps a second opening or closing from doing anything.
 */
#include "ui/UpgradeShopRouter.h"

#include <algorithm>
#include <memory>

#include "gameplay/BuyUpgradeCommand.h"
#include "gameplay/FreeUpgradeCommand.h"
#include "loop/GameContext.h"
#include "models/GamePlayerModel.h"
#include "models/GameSawmillsModel.h"
#include "models/GameUpgradesModel.h"
#include "services/CrossContext.h"
#include "services/CrossContextModel.h"
#include "services/ShowInterstitialCommand.h"
#include "services/ShowRewardedVideoCommand.h"
#include "ui/UIManager.h"
#include "ui/UpgradeShopPanel.h"
#include "world/ResourceKind.h"

void UpgradeShopRouter::Navigate() {
    if (IsNavigated) {
        return;
    }
    // One set of arguments, filled again each time the shop opens.
    if (!_args) {
        _args = std::make_shared<UpgradeShopPanelArgs>();
    }
    // A second owner, so that moving it into ShowPanel leaves _args set for the next opening.
    std::shared_ptr<UpgradeShopPanelArgs> args = _args;
    CollectAvailable(Context.UpgradesModel->CurrentUpgrades, args->CurrentUpgrades);
    CollectAvailable(Context.UpgradesModel->NextUpgrades, args->NextUpgrades);
    args->Coins = &Context.PlayerModel->GetResource(ResourceKind::Coins).Amount;
    args->BuyClickedCallback =
        engine::Delegate<void(UpgradeKind)>::Bind<&UpgradeShopRouter::BuyUpgradeCallback>(this);
    args->FreeClickedCallback =
        engine::Delegate<void(UpgradeKind)>::Bind<&UpgradeShopRouter::FreeUpgradeCallback>(this);
    args->CloseCallback = engine::Delegate<void()>::Bind<&UpgradeShopRouter::CloseClickedCallback>(this);
    args->IsRewardedVideoAvailable =
        Context.SharedContext().CrossContextModel->CanShowRewardedVideo(Context.Tick());
    if (UIManager* ui = Context.GetUIManager()) {
        ui->ShowPanel<UpgradeShopPanel>(std::move(args));
    }
    IsNavigated = true;
}

void UpgradeShopRouter::Close() {
    if (!IsNavigated) {
        return;
    }
    if (UIManager* ui = Context.GetUIManager()) {
        ui->ClosePanel<UpgradeShopPanel>();
    }
    IsNavigated = false;
    IsAnyUpgradeCompleted = false;
}

void UpgradeShopRouter::CollectAvailable(const std::vector<UpgradeModel*>& upgrades,
                                         std::vector<UpgradeModel*>& into) const {
    into.assign(upgrades.begin(), upgrades.end());
    if (Context.SawmillsModel->IsAnySawmillOpened()) {
        return;
    }
    // Drops pointers from the copy only; the model's own list stays whole.
    std::erase_if(into, [](const UpgradeModel* upgrade) {
        return upgrade->Kind == UpgradeKind::SawmillRate || upgrade->Kind == UpgradeKind::SawmillCapacity;
    });
}

void UpgradeShopRouter::Reopen() {
    // Close goes first because Navigate returns at once while IsNavigated is true. The flag is set
    // last because Close clears it, and the upgrade must still count when the player leaves.
    Close();
    Navigate();
    IsAnyUpgradeCompleted = true;
}

void UpgradeShopRouter::BuyUpgradeCallback(UpgradeKind kind) {
    Context.BuyUpgradeCommand->Kind = kind;
    Context.BuyUpgradeCommand->Execute();
    Reopen();
}

void UpgradeShopRouter::FreeUpgradeCallback(UpgradeKind kind) {
    CrossContext& shared = Context.SharedContext();
    // Asked again because the panel's answer dates from its opening; when Show returns false, no
    // listener is connected.
    if (!shared.CrossContextModel->CanShowRewardedVideo(Context.Tick()) ||
        !shared.ShowRewardedVideoCommand->Show()) {
        return;
    }
    // The level is the reward of the video: it comes when the video was watched to its end.
    _freeUpgradeKind = kind;
    _rewardedVideo = shared.AdsManager->ConnectOnRewardedVideoShown(
        IAdsManager::RewardedVideoShownCallback::Bind<&UpgradeShopRouter::OnFreeUpgradeVideoShown>(this));
}

void UpgradeShopRouter::OnFreeUpgradeVideoShown(bool watched) {
    _rewardedVideo.Disconnect();
    if (!watched) {
        return;
    }
    Context.FreeUpgradeCommand->Kind = _freeUpgradeKind;
    Context.FreeUpgradeCommand->Execute();
    // The shop may have been closed during the video: the level is still granted, but the screen
    // is not brought back.
    if (IsNavigated) {
        Reopen();
    }
}

void UpgradeShopRouter::CloseClickedCallback() {
    // Read before Close, which resets it.
    const bool upgraded = IsAnyUpgradeCompleted;
    Close();
    CrossContext& shared = Context.SharedContext();
    if (upgraded && shared.CrossContextModel->CanShowInterstitial(Context.Tick())) {
        shared.ShowInterstitialCommand->Execute();
    }
}
