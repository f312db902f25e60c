#include "gameplay/ApplyUpgradeCommand.h"

#include "core/FloatToInt.h"
#include "gameplay/UpgradeSawmillsCommand.h"
#include "loop/GameContext.h"
#include "models/GamePlayerModel.h"
#include "models/GameUpgradesModel.h"
#include "models/UpgradeModel.h"

void ApplyUpgradeCommand::Execute() {
    const UpgradeModel* upgrade = Context().UpgradesModel->GetUpgrade(Kind, Level);
    if (upgrade == nullptr) {
        return;
    }
    // Values are whole numbers in effect; any fraction is dropped.
    const int value = TruncateToInt(upgrade->Value);
    GamePlayerModel& player = *Context().PlayerModel;
    UpgradeSawmillsCommand& sawmills = *Context().UpgradeSawmillsCommand;
    switch (Kind) {
    case UpgradeKind::AxeForce:
        // A timed axe in hand keeps its own power; the main axe has the new one when it is back.
        player.MainDigTool->Power = value;
        break;
    case UpgradeKind::DropMagnet:
        player.MagnetResourcesPower = static_cast<float>(value);
        break;
    case UpgradeKind::SawmillRate:
        sawmills.Rate = value;
        sawmills.Execute();
        break;
    case UpgradeKind::SawmillCapacity:
        sawmills.Capacity = value;
        sawmills.Execute();
        break;
    }
}
