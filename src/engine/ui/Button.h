#pragma once

#include "engine/core/CallbackList.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

// A pressable rectangle. A click (down and up over the button) raises Clicked while the button is
// interactable; pointer-down and pointer-up are raised as they happen.
class Button : public Widget {
public:
    Button() = default;
    // A copy starts without listeners: callbacks are bound to live receivers, not to templates.
    Button(const Button& other)
        : Widget(other), Interactable(other.Interactable), DisabledColor(other.DisabledColor) {}

    WidgetKind Kind() const override { return WidgetKind::Button; }

    bool Interactable = true;
    // Dark enough for a white label to read on it.
    Color DisabledColor = Color::Rgba(90, 90, 95);
    CallbackList<> Clicked;
    CallbackList<> PointerPressed;
    CallbackList<> PointerReleased;

    bool IsPressed() const { return _pressed; }
    // The colour to draw: the button's colour, or the disabled colour when not interactable.
    Color DrawColor() const { return Interactable ? GetColor() : DisabledColor; }

    bool ReceivesPointer() const override { return true; }
    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnPointerClick(const PointerEventData& event) override;
    void OnPointerCancel() override { _pressed = false; }

private:
    bool _pressed = false;
};

} // namespace engine::ui
