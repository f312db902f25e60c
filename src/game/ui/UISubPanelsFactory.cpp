/*
 * Clones one shop row under a given root and hands back its script, or throws GameError when the
 * template or the script is absent.
 */
#include "ui/UISubPanelsFactory.h"

#include "core/GameError.h"
#include "engine/scene/World.h"
#include "ui/UpgradeItemSubPanel.h"

UpgradeItemSubPanel& UISubPanelsFactory::CreateUpgradeItemSubPanel(engine::GameObject& root) const {
    if (!_upgradeItemSubPanelPrototype) {
        throw GameError("Missing upgrade item sub panel prototype");
    }
    engine::GameObject& row = root.GetWorld().Instantiate(*_upgradeItemSubPanelPrototype, &root);
    UpgradeItemSubPanel* panel = row.GetComponent<UpgradeItemSubPanel>();
    if (!panel) {
        // The clone is already in the world, so it goes before the throw.
        root.GetWorld().Destroy(row);
        throw GameError("Missing upgrade item sub panel script");
    }
    return *panel;
}
