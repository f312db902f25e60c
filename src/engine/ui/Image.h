#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine::ui {

// A coloured rectangle, optionally showing a picture by its name in the content (the colour tints
// it). An image without a picture draws as a plain rectangle.
class Image : public Widget {
public:
    WidgetKind Kind() const override { return WidgetKind::Image; }

    std::string Sprite;
    // Degrees clockwise about its centre (a pointer turned towards what it points at).
    float Rotation = 0.0f;
    // How far a plain rectangle's corners are rounded; half its shorter side or more draws a disc
    // or a pill.
    float Rounding = 8.0f;
};

} // namespace engine::ui
