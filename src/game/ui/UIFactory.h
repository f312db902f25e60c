#pragma once

#include <string>
#include <vector>

#include "core/GameError.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "ui/PanelTypeName.h"

// The templates of the panels that are not placed in the scene. Each template's object name is the
// type name of the panel behaviour on its root.
class UIFactory : public engine::Behaviour {
public:
    UIFactory() = default;
    UIFactory(const UIFactory& other) = default;

    void AddPrototype(engine::GameObject& prototype) { _prototypes.push_back(&prototype); }
    const std::vector<engine::GameObject*>& Prototypes() const { return _prototypes; }

    // Clones the template named after T under `root`, keeping its layout relative to the parent.
    template <typename T> T& CreatePanel(engine::GameObject& root) const {
        const std::string& name = PanelTypeName<T>();
        engine::GameObject* prototype = FindPrototype(name);
        if (!prototype) {
            throw GameError("Missing UI Panel prototype for " + name);
        }
        engine::GameObject* instance = &root.GetWorld().Instantiate(*prototype, &root);
        if (!instance) {
            throw GameError("Missing ui panel instance");
        }
        T* panel = instance->GetComponent<T>();
        if (!panel) {
            // The half-made clone is not kept under the canvas.
            root.GetWorld().Destroy(*instance);
            throw GameError("Missing UI Panel script on panel instance");
        }
        return *panel;
    }

private:
    engine::GameObject* FindPrototype(const std::string& name) const;

    std::vector<engine::GameObject*> _prototypes;
};
