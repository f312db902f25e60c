/*
 * Shared steps for obtaining an upgrade: FindNextLevel picks the level and Obtain carries it out,
 * with or without payment. Obtain applies the level through ApplyUpgradeCommand and requests the
 * save last, when all changes are made.
 */
#include "gameplay/UpgradeCommandBase.h"

#include "gameplay/ApplyUpgradeCommand.h"
#include "loop/GameContext.h"
#include "models/GamePlayerModel.h"
#include "models/GameUpgradesModel.h"
#include "models/UpgradeModel.h"
#include "services/CrossContext.h"
#include "services/SendCompleteUpgradeAnalyticsCommand.h"
#include "world/ResourceKind.h"
#include "world/ResourceModel.h"

UpgradeModel* UpgradeCommandBase::FindNextLevel() const {
    const GameUpgradesModel& upgrades = *Context().UpgradesModel;
    // Owning levels 1 and 2 asks for 3; after the last level the lookup finds nothing and returns
    // nullptr.
    return upgrades.GetUpgrade(Kind, upgrades.GetUpgradeLevel(Kind) + 1);
}

void UpgradeCommandBase::Obtain(UpgradeModel& next, bool isPaid) {
    GamePlayerModel& player = *Context().PlayerModel;
    next.IsPurchased = true;
    // The current and next lists are derived from IsPurchased and would be stale for the event's
    // listeners otherwise.
    Context().UpgradesModel->RecalculateUpgrades();
    if (isPaid) {
        ResourceModel& coins = player.GetResource(ResourceKind::Coins);
        // The balance is not compared with the price here; a paying caller must do that first.
        coins.Amount = coins.Amount.Value() - next.Price;
    }
    player.AddExperienceForUpgrade(next.Experience);
    SendCompleteUpgradeAnalyticsCommand& report =
        *Context().SharedContext().SendCompleteUpgradeAnalyticsCommand;
    report.Kind = next.Kind;
    report.Level = next.Level;
    report.IsPaid = isPaid;
    report.Execute();
    Context().Events.UpgradeObtained.Raise(next, isPaid);
    ApplyUpgradeCommand& apply = *Context().ApplyUpgradeCommand;
    apply.Kind = Kind;
    apply.Level = next.Level;
    apply.Execute();
    Context().RequestSave();
}
