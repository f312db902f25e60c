#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/ScreenRect.h"

struct ImDrawList;
struct ImFont;

namespace engine {

class World;
class WorldText;
class WorldProjection;

// Draws the labels placed in the scene (price signs, counters) at their projected points, as large
// as their world size looks from the camera: each with its picture before the text and, when it
// asks for one, a rounded backdrop; a label that slides under the HUD's panels fades out.
class WorldLabelDrawer {
public:
    using TextureResolver = std::function<unsigned(const std::string&)>;
    void SetTextureResolver(TextureResolver resolver) { _resolveTexture = std::move(resolver); }

    void Draw(const World& world, const WorldProjection& projection, ImDrawList& draw, ImFont& font);

    // Where the HUD's panels lie this frame, in window pixels: labels fade out from under them.
    void SetCovers(std::vector<ui::ScreenRect> covers) { _covers = std::move(covers); }

private:
    void DrawLabel(const WorldText& text, const WorldProjection& projection, ImDrawList& draw, ImFont& font);

    TextureResolver _resolveTexture;
    std::vector<ui::ScreenRect> _covers;
};

} // namespace engine
