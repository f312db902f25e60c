/*
 * Moves the whole stock of one sawmill into the player's wood, then raises the event, sends the
 * report and perhaps shows an interstitial. The caller sets Building before Execute; a sawmill
 * with no stock or an empty one ends the run before any of this.
 */
#include "gameplay/GetResourcesFromSawmillCommand.h"

#include "loop/GameContext.h"
#include "models/GamePlayerModel.h"
#include "models/GameSawmillsModel.h"
#include "services/CrossContext.h"
#include "services/CrossContextModel.h"
#include "services/SendCollectSawmillResourcesAnalyticsCommand.h"
#include "services/ShowInterstitialCommand.h"
#include "world/BuildingModel.h"
#include "world/ResourceKind.h"
#include "world/ResourceModel.h"

void GetResourcesFromSawmillCommand::Execute() {
    ResourceModel* stock = Context().SawmillsModel->GetSawmillResource(Building->Id);
    if (stock == nullptr || stock->Amount.Value() <= 0) {
        return;
    }
    // Copied before the stock is set to 0, because the event and the report still need the
    // collected amount.
    const int amount = stock->Amount.Value();
    Context().PlayerModel->CollectResource(ResourceKind::Wood, amount);
    stock->Amount = 0;
    Building->IsDirty = true;
    Context().Events.SawmillCollected.Raise(*Building, amount);
    CrossContext& shared = Context().SharedContext();
    shared.SendCollectSawmillResourcesAnalyticsCommand->Amount = amount;
    shared.SendCollectSawmillResourcesAnalyticsCommand->Execute();
    if (shared.CrossContextModel->CanShowInterstitial(Context().Tick())) {
        shared.ShowInterstitialCommand->Execute();
    }
}
