#pragma once

#include <memory>

#include "engine/core/CallbackList.h"
#include "engine/ui/FocusScope.h"
#include "ui/UIPanelArgs.h"

template <typename TArgs = void> class UIPanel;

// A screen: a subtree of UI controls under the root canvas, driven by this behaviour. The UI
// manager activates the panel's object and calls OnVisible when it shows it, and deactivates it and
// calls OnInvisible when it closes it. OnReady runs once, before the panel's first frame. The
// keyboard and the gamepad reach its controls through the canvas' focus navigator.
template <> class UIPanel<void> : public engine::ui::FocusScope {
public:
    UIPanel();
    UIPanel(const UIPanel& other);

    // Raised when the back key goes down while the panel is up and on top (then the back button,
    // if the panel names one, is pressed too). It starts with one empty callback, so raising it
    // never finds it empty.
    engine::CallbackList<> BackClickedEvent;

    virtual void OnVisible(std::shared_ptr<UIPanelArgs> /*args*/) {}
    virtual void OnInvisible() {}

protected:
    virtual void OnReady() {}

    // Calls OnReady.
    void Start() override;
    // Watches the back key. A panel that has its own frame step replaces this one.
    void Update() override;

private:
    static void NoBackHandler() {}
};

using UIPanelBase = UIPanel<void>;

// A panel over its own arguments type. `Args` holds the arguments of the current showing, or none
// (when closed, or when the arguments were of another type).
template <typename TArgs> class UIPanel : public UIPanel<void> {
public:
    void OnVisible(std::shared_ptr<UIPanelArgs> args) final {
        UIPanel<void>::OnVisible(args);
        Args = std::dynamic_pointer_cast<TArgs>(args);
        OnVisible(Args);
    }

    // Concrete panels call this last, so they can still read Args while they unsubscribe.
    void OnInvisible() override {
        UIPanel<void>::OnInvisible();
        Args.reset();
    }

protected:
    // Concrete panels call this first.
    virtual void OnVisible(const std::shared_ptr<TArgs>& /*args*/) {}

    std::shared_ptr<TArgs> Args;
};
