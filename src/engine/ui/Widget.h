#pragma once

#include <cstdint>

#include "engine/ui/Color.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/ScreenRect.h"

namespace engine::ui {

enum class WidgetKind : std::uint8_t { Image, Text, Slider, Button, Joystick, InputField };

// A drawn UI control. What a renderer needs is readable from every widget: its kind, its screen
// rectangle, its colour and whether it shows; the kinds add their own (text, value, handle).
class Widget : public PointerHandler {
public:
    Widget() = default;
    Widget(const Widget& other)
        : PointerHandler(other), RaycastTarget(other.RaycastTarget), _color(other._color) {}

    virtual WidgetKind Kind() const = 0;

    // Takes part in hit testing: the canvas finds this widget's object under the pointer.
    bool RaycastTarget = true;

    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    ScreenRect Rect() const;
    // Active in the hierarchy and enabled.
    bool IsVisible() const { return IsActiveAndEnabled(); }

    bool ReceivesPointer() const override { return false; }

private:
    Color _color = Color::White();
};

} // namespace engine::ui
