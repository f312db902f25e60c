/*
 * Turns the pointer's x into a clamped value, and draws that value as a share of the rectangle's
 * width.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void Slider::SetValue(float value) {
    const float clamped = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    if (clamped == _value) {
        return;
    }
    // Stored before the event, so a listener reading Value() sees the new number.
    _value = clamped;
    ValueChanged.Raise(_value);
}

ScreenRect Slider::FillRect() const {
    ScreenRect rect = Rect();
    rect.width *= _value;
    return rect;
}

void Slider::Follow(Vec2 position) {
    const ScreenRect rect = Rect();
    if (rect.width > 0.0f) {
        // With x 100 and width 200, a pointer at 150 gives 0.25.
        SetValue((position.x - rect.x) / rect.width);
    }
}

} // namespace engine::ui
