#pragma once

#include "engine/ui/ScreenRect.h"

// Whether two rectangles share more than a rounding error of the panels' scale.
inline bool Overlap(const engine::ui::ScreenRect& a, const engine::ui::ScreenRect& b) {
    constexpr float e = 0.01f;
    return a.x + e < b.x + b.width && b.x + e < a.x + a.width && a.y + e < b.y + b.height &&
           b.y + e < a.y + a.height;
}
