#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class UpgradeItemSubPanel;

// Makes the rows of the panels from their templates.
class UISubPanelsFactory : public engine::Behaviour {
public:
    explicit UISubPanelsFactory(engine::GameObject* upgradeItemSubPanelPrototype)
        : _upgradeItemSubPanelPrototype(upgradeItemSubPanelPrototype) {}
    UISubPanelsFactory(const UISubPanelsFactory& other) = default;

    // A new row cloned from the template under `root`.
    UpgradeItemSubPanel& CreateUpgradeItemSubPanel(engine::GameObject& root) const;

private:
    engine::GameObject* _upgradeItemSubPanelPrototype;
};
