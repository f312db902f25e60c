/*
 * Turns a press and a release into a colour shift, the Pressed flag and callbacks, with colour and
 * flag changed before the listeners run.
 */
#include "ui/ExtendedButton.h"

void ExtendedButton::Tint(engine::ui::Color delta, bool brighten) {
    if (_targetGraphics) {
        const engine::ui::Color color = _targetGraphics->GetColor();
        // No original colour is stored: release subtracts the delta that press added.
        _targetGraphics->SetColor(brighten ? color + delta : color - delta);
    }
}

void ExtendedButton::OnPointerDown(const engine::ui::PointerEventData&) {
    Tint(_fadeColor, true);
    Pressed = true;
    onPress.Raise();
}

void ExtendedButton::OnPointerUp(const engine::ui::PointerEventData&) {
    Tint(_fadeColor, false);
    Pressed = false;
    onRelease.Raise();
}

void ExtendedButton::OnPointerClick() {
    OnPointerDown({});
    OnPointerUp({});
}
