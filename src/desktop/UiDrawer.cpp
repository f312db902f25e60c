/*
 * Draws the world's canvases over everything else through ImGui's foreground draw list. For each
 * canvas, LayOut first sets its size in canvas units, its scale and its origin; the widgets are
 * then drawn in those units, and Draw finally moves the new vertices to window pixels. Covers runs
 * the same layout without drawing, to report in window pixels which parts of the world the more
 * solid widgets hide. Text is measured and placed by TextBounds, whose size and position
 * DrawTextRuns uses as they are.
 */
#include "desktop/UiDrawer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <imgui.h>
#include <vector>

#include "engine/render/DrawItemCache.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

ImU32 ToImColor(ui::Color c) {
    return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, c.a});
}

// A widget drawn at its object's scale about its rectangle's centre, so a punch or a pop shows.
float DrawnScale(const ui::Widget& widget) {
    // The x scale alone serves for both width and height. Zero or a negative scale draws at normal
    // size.
    const float scale = widget.GetTransform().LossyScale().x;
    return scale > 0.0f ? scale : 1.0f;
}

// The centre stays put while the sides grow: x 100 and width 200 at scale 1.5 give width 300
// starting at x 50, still centred on 200.
ui::ScreenRect DrawnRect(const ui::Widget& widget) {
    const ui::ScreenRect rect = widget.Rect();
    const float scale = DrawnScale(widget);
    if (scale == 1.0f) {
        return rect;
    }
    const Vec2 centre = rect.Center();
    return {centre.x - rect.width * scale * 0.5f, centre.y - rect.height * scale * 0.5f, rect.width * scale,
            rect.height * scale};
}

ImVec2 Min(const ui::ScreenRect& r) {
    return {r.x, r.y};
}
ImVec2 Max(const ui::ScreenRect& r) {
    return {r.x + r.width, r.y + r.height};
}

// Draws each piece twice, first a translucent black copy one unit right and down as a shadow, then
// the text itself. The shadow must come first or it would darken the letters.
void DrawTextRuns(ImDrawList* draw, const ui::Text& text, ImFont* font) {
    float size = 0.0f;
    const ui::ScreenRect bounds = UiDrawer::TextBounds(text, *font, &size);
    const ui::ScreenRect rect = DrawnRect(text);
    // Wrapped text is drawn as one plain string in the widget's own colour, so the runs' colours
    // do not apply. The wrap width must equal the one TextBounds measured with, or the lines would
    // break elsewhere than the height was computed for.
    if (text.WordWrap) {
        const std::string plain = text.PlainText();
        draw->AddText(font, size, {bounds.x + 1, bounds.y + 1}, IM_COL32(0, 0, 0, 140), plain.c_str(),
                      nullptr, rect.width);
        draw->AddText(font, size, {bounds.x, bounds.y}, ToImColor(text.GetColor()), plain.c_str(), nullptr,
                      rect.width);
        return;
    }
    float x = bounds.x;
    for (const ui::TextRun& run : text.Runs()) {
        ImU32 color = ToImColor(run.color.value_or(text.GetColor()));
        draw->AddText(font, size, {x + 1, bounds.y + 1}, IM_COL32(0, 0, 0, 140), run.text.c_str());
        draw->AddText(font, size, {x, bounds.y}, color, run.text.c_str());
        // Each run starts where the last one ended, so its width has to be measured at the same
        // shrunken size it is drawn at.
        x += font->CalcTextSizeA(size, FLT_MAX, 0.0f, run.text.c_str()).x;
    }
}

// Works in canvas units throughout; Draw scales the result afterwards. The casts below rely on
// Kind() naming the widget's real class.
void DrawWidget(ImDrawList* draw, const ui::Widget& widget, const UiDrawer::TextureResolver& resolve,
                ImFont* font) {
    ui::ScreenRect rect = DrawnRect(widget);
    switch (widget.Kind()) {
    case ui::WidgetKind::Image: {
        const auto& image = static_cast<const ui::Image&>(widget);
        // Without a resolver, a sprite name or a texture the image falls through to a plain
        // rounded rectangle in its colour.
        unsigned texture = resolve && !image.Sprite.empty() ? resolve(image.Sprite + ".png") : 0;
        if (texture != 0 && image.Rotation != 0.0f) {
            const float radians = image.Rotation * 3.14159265f / 180.0f;
            const Vec2 c = rect.Center();
            const float cs = std::cos(radians), sn = std::sin(radians);
            // Turns an offset from the centre into a corner. With y growing downwards a positive
            // angle turns clockwise: at 90 degrees the offset (hw, 0) lands at (0, hw), so the
            // right edge ends up at the bottom.
            auto corner = [&](float dx, float dy) {
                return ImVec2{c.x + dx * cs - dy * sn, c.y + dx * sn + dy * cs};
            };
            const float hw = rect.width * 0.5f, hh = rect.height * 0.5f;
            // Corners go top left, top right, bottom right, bottom left, and the texture
            // coordinates must follow the same order. They are flipped vertically for the same
            // reason as in the unrotated case below.
            draw->AddImageQuad(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture)),
                               corner(-hw, -hh), corner(hw, -hh), corner(hw, hh), corner(-hw, hh), {0, 1},
                               {1, 1}, {1, 0}, {0, 0}, ToImColor(widget.GetColor()));
        } else if (texture != 0) {
            // Loaded bottom row first for the scene; the panel draws top down.
            draw->AddImage(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture)), Min(rect),
                           Max(rect), {0, 1}, {1, 0}, ToImColor(widget.GetColor()));
        } else {
            // Capped at half the shorter side, where the ends become half circles: a 40 by 20
            // image asking for 16 gets 10.
            const float rounding = std::min(image.Rounding, std::min(rect.width, rect.height) * 0.5f);
            draw->AddRectFilled(Min(rect), Max(rect), ToImColor(widget.GetColor()), rounding);
        }
        break;
    }
    case ui::WidgetKind::Button: {
        const auto& button = static_cast<const ui::Button&>(widget);
        ui::Color c = button.DrawColor();
        if (button.IsPressed()) {
            c = {c.r * 0.8f, c.g * 0.8f, c.b * 0.8f, c.a};
        }
        draw->AddRectFilled(Min(rect), Max(rect), ToImColor(c), 10.0f);
        break;
    }
    case ui::WidgetKind::Text:
        DrawTextRuns(draw, static_cast<const ui::Text&>(widget), font);
        break;
    case ui::WidgetKind::Slider: {
        const auto& slider = static_cast<const ui::Slider&>(widget);
        draw->AddRectFilled(Min(rect), Max(rect), ToImColor(widget.GetColor()), 6.0f);
        ui::ScreenRect fill = slider.FillRect();
        if (fill.width > 0) {
            draw->AddRectFilled(Min(fill), Max(fill), ToImColor(slider.FillColor), 6.0f);
        }
        if (slider.Interactable) {
            // A knob where the fill ends, to show that the bar can be dragged.
            const ImVec2 knob{fill.x + fill.width, rect.y + rect.height * 0.5f};
            // The knob stands half as tall again as the bar: a height of 20 gives radius 15. The
            // ring is 3 thick around radius 13.5, so its outer edge meets the dark disc's at 15.
            const float radius = rect.height * 0.75f;
            draw->AddCircleFilled(knob, radius, IM_COL32(0, 0, 0, 90), 32);
            draw->AddCircleFilled(knob, radius - 1.5f, IM_COL32(250, 250, 245, 255), 32);
            draw->AddCircle(knob, radius - 1.5f, ToImColor(slider.FillColor), 32, 3.0f);
        }
        break;
    }
    case ui::WidgetKind::Joystick: {
        const auto& stick = static_cast<const ui::Joystick&>(widget);
        Vec2 centre = rect.Center();
        float radius = std::min(rect.width, rect.height) * 0.5f;
        ui::Color c = widget.GetColor();
        if (c.a <= 0.0f) {
            // A clear stick (its picture drawn by the panel) still shows while it is held.
            if (!stick.IsPressed()) {
                break;
            }
            c = {1, 1, 1, 0.8f};
        }
        draw->AddCircleFilled({centre.x, centre.y}, radius, ToImColor({c.r, c.g, c.b, c.a * 0.35f}), 48);
        draw->AddCircle({centre.x, centre.y}, radius, ToImColor(c), 48, 3.0f);
        Vec2 handle = centre + stick.HandleOffset();
        draw->AddCircleFilled({handle.x, handle.y}, radius * 0.4f, ToImColor(c), 32);
        break;
    }
    case ui::WidgetKind::InputField: {
        const auto& field = static_cast<const ui::InputField&>(widget);
        draw->AddRectFilled(Min(rect), Max(rect), ToImColor(widget.GetColor()), 4.0f);
        draw->AddRect(Min(rect), Max(rect), IM_COL32(40, 40, 40, 255), 4.0f);
        // An empty field shows its placeholder in a lighter grey than typed text.
        bool empty = field.Text().empty();
        const std::string& shown = empty ? field.Placeholder : field.Text();
        draw->AddText({rect.x + 8, rect.y + (rect.height - ImGui::GetFontSize()) * 0.5f},
                      empty ? IM_COL32(110, 110, 110, 255) : IM_COL32(20, 20, 20, 255), shown.c_str());
        break;
    }
    }
}

} // namespace

// Returns where the text's ink box lies in canvas units and, if asked, the font size that makes it
// fit. Callers must draw with that size, since it may be smaller than the widget's own.
ui::ScreenRect UiDrawer::TextBounds(const ui::Text& text, ImFont& font, float* fontSize) {
    const ui::ScreenRect rect = DrawnRect(text);
    const std::string plain = text.PlainText();
    float size = text.FontSize * DrawnScale(text) * ui::LayoutUnitOf(text.GetGameObject());
    ImVec2 extent;
    if (text.WordWrap) {
        // Broken into lines, and shrunk until they fit the rectangle's height.
        extent = font.CalcTextSizeA(size, FLT_MAX, rect.width, plain.c_str());
        // Each size is wrapped anew because smaller letters also change the line breaks. The test
        // comes before the cut, so the result can end just under 8: 10 goes to 9, 8.1, then 7.29
        // and stops, even if the text is still too tall.
        while (extent.y > rect.height && size > 8.0f) {
            size *= 0.9f;
            extent = font.CalcTextSizeA(size, FLT_MAX, rect.width, plain.c_str());
        }
    } else {
        // One line, drawn smaller when it would run out of its rectangle: a longer number or
        // name never spills over its neighbours.
        extent = font.CalcTextSizeA(size, FLT_MAX, 0.0f, plain.c_str());
        // Width grows in proportion to size, so one step is enough: text 250 wide in a rectangle
        // of 200 goes from size 20 to 16. Empty text has no width and skips the division.
        if (extent.x > rect.width && extent.x > 0.0f) {
            size *= rect.width / extent.x;
            extent = font.CalcTextSizeA(size, FLT_MAX, 0.0f, plain.c_str());
        }
        extent.y = size;
    }
    float x = rect.x;
    if (text.Alignment == ui::TextAlignment::Center) {
        x = rect.x + (rect.width - extent.x) * 0.5f;
    } else if (text.Alignment == ui::TextAlignment::Right) {
        x = rect.x + rect.width - extent.x;
    }
    if (fontSize) {
        *fontSize = size;
    }
    return {x, rect.y + (rect.height - extent.y) * 0.5f, extent.x, extent.y};
}

const unsigned short* UiDrawer::GlyphRanges() {
    // ImGui reads inclusive first and last pairs up to the closing 0, so a single glyph is written
    // twice. The array is static because ImGui keeps the pointer and reads it when the font atlas
    // is built.
    static const ImWchar ranges[] = {0x0020, 0x00FF, 0x2190, 0x2193, 0x2713, 0x2713, 0};
    // Stops the build if ImGui is configured with 32-bit characters, when this return type would
    // no longer match.
    static_assert(sizeof(ImWchar) == sizeof(unsigned short));
    return ranges;
}

float UiDrawer::PanelScale(float width, float height) {
    // The smaller ratio wins, so both the design height and the minimum width fit: a window twice
    // DesignHeight tall but only MinimumWidth wide gets 1, not 2. An area without size gives 1,
    // which keeps LayOut from dividing by zero.
    const float scale = std::min(height / DesignHeight, width / MinimumWidth);
    return scale > 0.0f ? scale : 1.0f;
}

// Has to run before a canvas's widgets are measured or drawn. An area of 1600 by 900 at scale 2
// becomes a canvas of 800 by 450 units.
void UiDrawer::LayOut(ui::Canvas& canvas, const ui::ScreenRect& area) {
    const float scale = PanelScale(area.width, area.height) * canvas.UiScale();
    canvas.SetScreenSize(area.Size() * (1.0f / scale));
    canvas.SetPixelsPerUnit(scale);
    canvas.SetOrigin(area.Min());
}

std::vector<ui::ScreenRect> UiDrawer::Covers(World& world, const ui::ScreenRect& area) {
    std::vector<ui::ScreenRect> covers;
    DrawItemCache* cache = world.DrawItems();
    if (!cache) {
        return covers;
    }
    // A screen-wide shade dims the world without hiding its labels.
    const float largest = 0.4f * area.width * area.height;
    for (ui::Canvas* canvas : cache->Canvases()) {
        LayOut(*canvas, area);
        const float scale = canvas->PixelsPerUnit();
        canvas->ForEachVisibleWidget([&](const ui::Widget& widget) {
            ui::Color color = widget.GetColor();
            // A button is judged by the colour it is drawn in. Text, joysticks and input fields
            // never count as covers.
            if (widget.Kind() == ui::WidgetKind::Button) {
                color = static_cast<const ui::Button&>(widget).DrawColor();
            } else if (widget.Kind() != ui::WidgetKind::Image && widget.Kind() != ui::WidgetKind::Slider) {
                return;
            }
            const ui::ScreenRect r = widget.Rect();
            // The same mapping Draw applies to its vertices: x 30 at scale 2 in an area starting
            // at 100 lands on 160.
            const ui::ScreenRect inWindow{r.x * scale + area.x, r.y * scale + area.y, r.width * scale,
                                          r.height * scale};
            if (color.a >= 0.5f && inWindow.width * inWindow.height < largest) {
                covers.push_back(inWindow);
            }
        });
    }
    return covers;
}

void UiDrawer::Draw(World& world, const ui::ScreenRect& area) {
    DrawItemCache* cache = world.DrawItems();
    if (!cache) {
        return;
    }
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    ImFont* font = _font ? _font : ImGui::GetFont();
    const Vec2 origin = area.Min();
    for (ui::Canvas* canvas : cache->Canvases()) {
        LayOut(*canvas, area);
        const float scale = canvas->PixelsPerUnit();
        // Marks where this canvas's vertices begin. Those before it are already in window pixels
        // and must not be scaled a second time.
        const int firstVertex = draw->VtxBuffer.Size;
        // Text is clipped as it is laid out: the clip must hold the canvas as well as the window.
        const Vec2 end = area.Max();
        // At scale 0.5 an area 800 wide holds a canvas 1600 wide, and a clip of 800 would drop
        // text in its right half; above scale 1 the window's end is the larger one.
        draw->PushClipRect({0, 0},
                           {std::max(end.x, area.width / scale), std::max(end.y, area.height / scale)});
        canvas->ForEachVisibleWidget(
            [&](const ui::Widget& widget) { DrawWidget(draw, widget, _resolveTexture, font); });
        draw->PopClipRect();
        // Laid out in canvas units: what was drawn is brought to window pixels.
        for (int i = firstVertex; i < draw->VtxBuffer.Size; ++i) {
            draw->VtxBuffer[i].pos.x = draw->VtxBuffer[i].pos.x * scale + origin.x;
            draw->VtxBuffer[i].pos.y = draw->VtxBuffer[i].pos.y * scale + origin.y;
        }
    }
}

} // namespace engine
