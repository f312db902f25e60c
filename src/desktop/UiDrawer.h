#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/ScreenRect.h"

struct ImFont;

namespace engine {

class World;
namespace ui {
class Canvas;
class Text;
} // namespace ui

// Draws every active canvas of the scene with Dear ImGui's draw lists: images and buttons as
// rounded rectangles, texts with their colour runs, sliders with their fill, the joystick with its
// handle, input fields with their text or placeholder. The panels are laid out for 720 lines and
// scaled to the window (down to fit the widest panel across a narrow one), so they read alike
// from a small window to a large screen and in portrait; the player's UI scale multiplies that.
class UiDrawer {
public:
    // Turns an image's picture name into a texture (0: draw a plain rectangle).
    using TextureResolver = std::function<unsigned(const std::string&)>;
    void SetTextureResolver(TextureResolver resolver) { _resolveTexture = std::move(resolver); }

    // The characters the panels' and labels' font must hold: Latin-1 and the arrows (as in "10 to 5" with an
    // arrow).
    static const unsigned short* GlyphRanges();

    // The font of the panels' texts; ImGui's default when none is set.
    void SetFont(ImFont* font) { _font = font; }

    // Lays the canvases out in `area` of the window (in window pixels) and draws them there.
    void Draw(World& world, const ui::ScreenRect& area);

    // Where the panels' solid parts (backgrounds, buttons, bars) lie in the window, for the world's
    // labels to keep out from under them; a screen-wide shade is not one of them.
    static std::vector<ui::ScreenRect> Covers(World& world, const ui::ScreenRect& area);

    // Sizes, scales and places `canvas` to cover `area` of the window, as Draw does.
    static void LayOut(ui::Canvas& canvas, const ui::ScreenRect& area);

    // Where `text` is drawn, in canvas units, and at which font size: a line wider than its
    // rectangle is drawn smaller to fit it, so the drawn text never leaves its rectangle across.
    static ui::ScreenRect TextBounds(const ui::Text& text, ImFont& font, float* fontSize = nullptr);

    // Window pixels per canvas unit for a window of this size, at a UI scale of 100 %.
    static float PanelScale(float width, float height);
    // The panels are laid out on at least this many canvas units across and this many lines high.
    static constexpr float DesignHeight = 720.0f;
    static constexpr float MinimumWidth = 940.0f;

private:
    TextureResolver _resolveTexture;
    ImFont* _font = nullptr;
};

} // namespace engine
