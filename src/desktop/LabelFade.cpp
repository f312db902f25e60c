#include "desktop/LabelFade.h"

#include <algorithm>

namespace engine {
namespace {

// A label this close to a panel starts to fade, so it is gone before its text touches the panel.
constexpr float Margin = 8.0f;
// The share of the label under a panel at which it is gone.
constexpr float GoneAt = 0.5f;

float SharedArea(const ui::ScreenRect& a, const ui::ScreenRect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0.0f && h > 0.0f ? w * h : 0.0f;
}

} // namespace

float LabelOpacityUnder(const ui::ScreenRect& label, std::span<const ui::ScreenRect> covers) {
    const float area = label.width * label.height;
    if (!(area > 0.0f)) {
        return 1.0f;
    }
    float under = 0.0f;
    for (const ui::ScreenRect& cover : covers) {
        const ui::ScreenRect grown{cover.x - Margin, cover.y - Margin, cover.width + 2 * Margin,
                                   cover.height + 2 * Margin};
        under = std::max(under, SharedArea(label, grown) / area);
    }
    return std::clamp(1.0f - under / GoneAt, 0.0f, 1.0f);
}

} // namespace engine
