/*
 * Turns each non-empty label in the world's draw item cache into ImGui draw commands, in the order
 * plate, picture, shadow, text. Draw picks the labels; DrawLabel projects, sizes, centres and
 * fades one of them. The covers and the texture resolver persist between calls, so new covers have
 * to be set before Draw to count in that frame.
 */
#include "desktop/WorldLabelDrawer.h"

#include <algorithm>
#include <imgui.h>

#include "desktop/LabelFade.h"
#include "desktop/WorldProjection.h"
#include "engine/render/DrawItemCache.h"
#include "engine/render/WorldText.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// A far label still stays legible; a near one does not cover the screen.
constexpr float MinLineHeight = 14.0f;
constexpr float MaxLineHeight = 96.0f;

} // namespace

void WorldLabelDrawer::Draw(const World& world, const WorldProjection& projection, ImDrawList& draw,
                            ImFont& font) {
    const DrawItemCache* cache = world.DrawItems();
    if (!cache) {
        return;
    }
    // The cache holds the labels that are on: no walk over the scene every frame.
    for (const WorldText* text : cache->Labels()) {
        if (!text->Text().empty()) {
            DrawLabel(*text, projection, draw, font);
        }
    }
}

void WorldLabelDrawer::DrawLabel(const WorldText& text, const WorldProjection& projection, ImDrawList& draw,
                                 ImFont& font) {
    ImVec2 at;
    float pixelsPerUnit = 0.0f;
    if (!projection.Project(text.GetTransform().Position(), at, pixelsPerUnit)) {
        return;
    }
    // The label's own scale carries its punches.
    const float scale = std::max(text.GetTransform().LossyScale().y, 0.0f);
    // The limits apply before the scale, so a punch may pass them and a scale near zero can hide
    // the label: 5 pixels become 14, and at scale 0.5 are drawn as 7.
    const float size = std::clamp(text.Size * pixelsPerUnit, MinLineHeight, MaxLineHeight) * scale;
    if (size < 1.0f) {
        return;
    }
    const ImVec2 textSize = font.CalcTextSizeA(size, FLT_MAX, 0.0f, text.Text().c_str());
    const unsigned icon = !text.Icon.empty() && _resolveTexture ? _resolveTexture(text.Icon) : 0;
    const float iconSize = icon != 0 ? size * 1.15f : 0.0f;
    const float gap = icon != 0 ? size * 0.15f : 0.0f;
    // Picture, gap and text are centred as one: at size 20 a 54-pixel text gives 23 + 3 + 54 = 80,
    // starting 40 left of the point.
    const float width = iconSize + gap + textSize.x;
    float x = at.x - width * 0.5f;
    const float y = at.y - textSize.y * 0.5f;
    const float padX = size * 0.35f, padY = size * 0.2f;
    const float halfHeight = std::max(iconSize, textSize.y) * 0.5f;
    // Needed even when no plate is drawn, since its overlap with the covers sets the opacity.
    const ui::ScreenRect plate{x - padX, at.y - halfHeight - padY, width + 2 * padX, 2 * (halfHeight + padY)};
    const float opacity = LabelOpacityUnder(plate, _covers);
    if (opacity <= 0.0f) {
        return;
    }
    if (text.PlateColor.a > 0.0f) {
        draw.AddRectFilled({plate.x, plate.y}, {plate.x + plate.width, plate.y + plate.height},
                           ToImColor(text.PlateColor, opacity), size * 0.4f);
    }
    if (icon != 0) {
        const float top = at.y - iconSize * 0.5f;
        // The texture coordinates run bottom to top because textures are loaded with their rows
        // that way up.
        draw.AddImage(ToImTexture(icon), {x, top}, {x + iconSize, top + iconSize}, {0, 1}, {1, 0},
                      ToImColor(text.IconTint, opacity));
        x += iconSize + gap;
    }
    const float shadow = std::max(1.0f, size * 0.05f);
    draw.AddText(&font, size, {x + shadow, y + shadow}, IM_COL32(0, 0, 0, static_cast<int>(160 * opacity)),
                 text.Text().c_str());
    draw.AddText(&font, size, {x, y}, ToImColor(text.TextColor, opacity), text.Text().c_str());
}

} // namespace engine
