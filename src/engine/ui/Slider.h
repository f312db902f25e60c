#pragma once

#include "engine/core/CallbackList.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

// A horizontal bar filled from the left by its value from 0 to 1. Values outside are clamped and
// a value that is not a number reads as 0. An interactable slider follows the pointer.
class Slider : public Widget {
public:
    WidgetKind Kind() const override { return WidgetKind::Slider; }

    float Value() const { return _value; }
    void SetValue(float value);
    // The filled part of the rectangle, for drawing.
    ScreenRect FillRect() const;

    bool Interactable = false;
    Color FillColor = Color::Green();
    CallbackList<float> ValueChanged;

    bool ReceivesPointer() const override { return Interactable; }
    void OnPointerDown(const PointerEventData& event) override { Follow(event.position); }
    void OnPointerDrag(const PointerEventData& event) override { Follow(event.position); }

private:
    void Follow(Vec2 position);

    float _value = 0.0f;
};

} // namespace engine::ui
