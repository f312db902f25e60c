#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/Vec.h"
#include "engine/core/CallbackList.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "ui/PanelTypeName.h"
#include "ui/UIFactory.h"
#include "ui/UIPanel.h"

// The scene's panel owner (found by the tag "UI"). It shows and closes panels by type: a panel is
// taken from the canvas when it is placed there, else cloned from the factory's template, and kept
// for reuse for the rest of the scene.
class UIManager : public engine::Behaviour {
public:
    UIManager() = default;
    UIManager(const UIManager& other)
        : engine::Behaviour(other), _canvas(other._canvas), _factory(other._factory) {}

    // The editor's settings: the canvas the panels live under and the templates.
    void Configure(engine::ui::Canvas* canvas, UIFactory* factory) {
        _canvas = canvas;
        _factory = factory;
    }
    engine::ui::Canvas* Canvas() const { return _canvas; }

    // The world position of the manager's object.
    Vec3 Position() const { return GetTransform().Position(); }

    template <typename T> void ShowPanel(std::shared_ptr<UIPanelArgs> args) {
        UIPanelBase& panel = FindOrCreatePanel<T>();
        const bool wasShown = panel.GetGameObject().IsActiveSelf();
        panel.GetGameObject().SetActive(true);
        panel.OnVisible(std::move(args));
        if (!wasShown) {
            PanelShown.Raise(PanelTypeName<T>());
        }
    }

    // Hides the panel of type T if it was ever shown.
    template <typename T> void ClosePanel() {
        auto it = _panels.find(PanelTypeName<T>());
        if (it == _panels.end()) {
            return;
        }
        const bool wasShown = it->second->GetGameObject().IsActiveSelf();
        it->second->GetGameObject().SetActive(false);
        it->second->OnInvisible();
        if (wasShown) {
            PanelClosed.Raise(it->first);
        }
    }

    // Raised with a panel's type name when it comes up or goes away (not when a shown panel is
    // shown again).
    engine::CallbackList<const std::string&> PanelShown;
    engine::CallbackList<const std::string&> PanelClosed;

    // The panel of type T once it was shown; nullptr before.
    template <typename T> T* GetPanel() const {
        auto it = _panels.find(PanelTypeName<T>());
        return it == _panels.end() ? nullptr : dynamic_cast<T*>(it->second);
    }

protected:
    // Without a canvas set, takes the first canvas below the manager's object, inactive ones too.
    void Awake() override;

private:
    template <typename T> UIPanelBase& FindOrCreatePanel() {
        const std::string& key = PanelTypeName<T>();
        if (auto it = _panels.find(key); it != _panels.end()) {
            return *it->second;
        }
        engine::GameObject& root = CanvasObject();
        T* panel = root.GetComponentInChildren<T>(true);
        if (!panel) {
            panel = &Factory().CreatePanel<T>(root);
        }
        _panels.emplace(key, panel);
        return *panel;
    }
    engine::GameObject& CanvasObject();
    const UIFactory& Factory() const;

    engine::ui::Canvas* _canvas = nullptr;
    UIFactory* _factory = nullptr;
    std::map<std::string, UIPanelBase*, std::less<>> _panels;
};
