#include "engine/ui/Button.h"

namespace engine::ui {

void Button::OnPointerDown(const PointerEventData&) {
    if (!Interactable) {
        return;
    }
    _pressed = true;
    OnPointerDownEvent.Raise();
}

void Button::OnPointerUp(const PointerEventData&) {
    if (!_pressed) {
        return;
    }
    _pressed = false;
    OnPointerUpEvent.Raise();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (Interactable) {
        OnClick.Raise();
    }
}

} // namespace engine::ui
