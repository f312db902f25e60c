#pragma once

namespace engine {

class World;

// Draws every active canvas of the scene with Dear ImGui's draw lists: images and buttons as
// rounded rectangles, texts with their colour runs, sliders with their fill, the joystick with its
// handle, input fields with their text or placeholder. Keeps each canvas sized to the window.
class UiDrawer {
public:
    void Draw(World& world, float width, float height);
};

} // namespace engine
