/*
 * Turns the canvas's pointer calls into the button's callbacks; a release is reported only after
 * an accepted down, even when Interactable was cleared in between.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::OnPointerDown(const PointerEventData&) {
    if (!Interactable) {
        return;
    }
    _pressed = true;
    PointerPressed.Raise();
}

void Button::OnPointerUp(const PointerEventData&) {
    if (!_pressed) {
        return;
    }
    _pressed = false;
    PointerReleased.Raise();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (Interactable) {
        Clicked.Raise();
    }
}

} // namespace engine::ui
