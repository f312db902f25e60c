#include "gameplay/BuyUpgradeCommand.h"

#include "loop/GameContext.h"

void BuyUpgradeCommand::Execute() {
    UpgradeModel* next = FindNextLevel();
    if (next == nullptr ||
        Context().PlayerModel->GetResource(ResourceKind::Coins).Amount.Value() < next->Price) {
        return;
    }
    Obtain(*next, true);
}
