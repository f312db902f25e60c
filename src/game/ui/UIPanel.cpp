#include "ui/UIPanel.h"

#include "engine/scene/World.h"
#include "engine/ui/BackKey.h"

UIPanel<void>::UIPanel() {
    BackClickedEvent.Subscribe(engine::Delegate<void()>::Bind<&UIPanel::NoBackHandler>());
}

// A cloned panel starts with only the empty callback: listeners belong to live receivers.
UIPanel<void>::UIPanel(const UIPanel& other) : engine::Behaviour(other) {
    BackClickedEvent.Subscribe(engine::Delegate<void()>::Bind<&UIPanel::NoBackHandler>());
}

void UIPanel<void>::Start() {
    OnReady();
}

void UIPanel<void>::Update() {
    if (engine::ui::BackKeyWentDown(GetWorld().Get<engine::InputState>())) {
        BackClickedEvent.Raise();
    }
}
