/*
 * Settles which canvas holds the panels and which factory makes them.
 */
#include "ui/UIManager.h"

#include "core/GameError.h"

void UIManager::Awake() {
    if (!_canvas) {
        _canvas = GetGameObject().GetComponentInChildren<engine::ui::Canvas>(true);
    }
    if (!_canvas) {
        throw GameError("Missing Root Canvas");
    }
}

engine::GameObject& UIManager::CanvasObject() {
    if (!_canvas) {
        throw GameError("Missing Root Canvas");
    }
    return _canvas->GetGameObject();
}

const UIFactory& UIManager::Factory() const {
    // With no factory set, CreatePanel finds no prototype and throws its GameError.
    static const UIFactory empty;
    return _factory ? *_factory : empty;
}
