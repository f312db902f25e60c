#pragma once

#include <functional>
#include <string>

namespace engine {

class World;

// Draws every active canvas of the scene with Dear ImGui's draw lists: images and buttons as
// rounded rectangles, texts with their colour runs, sliders with their fill, the joystick with its
// handle, input fields with their text or placeholder. Keeps each canvas sized to the window.
class UiDrawer {
public:
    // Turns an image's picture name into a texture (0: draw a plain rectangle).
    using TextureResolver = std::function<unsigned(const std::string&)>;
    void SetTextureResolver(TextureResolver resolver) { _resolveTexture = std::move(resolver); }

    void Draw(World& world, float width, float height);

private:
    TextureResolver _resolveTexture;
};

} // namespace engine
