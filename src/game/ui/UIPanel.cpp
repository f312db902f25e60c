#include "ui/UIPanel.h"

#include "engine/scene/World.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"

UIPanel<void>::UIPanel() {
    BackClickedEvent.Subscribe(engine::Delegate<void()>::Bind<&UIPanel::NoBackHandler>());
}

// A cloned panel starts with only the empty callback: listeners belong to live receivers.
UIPanel<void>::UIPanel(const UIPanel& other) : engine::ui::FocusScope(other) {
    BackClickedEvent.Subscribe(engine::Delegate<void()>::Bind<&UIPanel::NoBackHandler>());
}

void UIPanel<void>::Start() {
    OnReady();
}

void UIPanel<void>::Update() {
    if (!engine::ui::BackKeyWentDown(GetWorld().Get<engine::InputState>())) {
        return;
    }
    // Only the panel on top goes back: Escape over the settings must not close the shop below.
    auto* navigator = GetWorld().FindObjectOfType<engine::ui::FocusNavigator>();
    if (navigator && navigator->ActiveScope() && navigator->ActiveScope() != this) {
        return;
    }
    BackClickedEvent.Raise();
    if (engine::ui::Button* back = BackButton(); back && back->IsVisible() && back->Interactable) {
        back->Clicked.Raise();
    }
}
