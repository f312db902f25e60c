/*
 * Checks the coin balance before handing the next level to Obtain; a balance exactly equal to the
 * price is enough.
 */
#include "gameplay/BuyUpgradeCommand.h"

#include "loop/GameContext.h"
#include "models/GamePlayerModel.h"
#include "models/UpgradeModel.h"
#include "world/ResourceKind.h"

void BuyUpgradeCommand::Execute() {
    UpgradeModel* next = FindNextLevel();
    if (next == nullptr ||
        Context().PlayerModel->GetResource(ResourceKind::Coins).Amount.Value() < next->Price) {
        return;
    }
    Obtain(*next, true);
}
