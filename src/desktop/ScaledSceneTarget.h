#pragma once

#include "desktop/GlApi.h"

namespace engine {

// Where the scene is drawn when it is drawn at less than the screen's resolution: a colour and
// depth buffer of the smaller size, then stretched over the whole screen before the panels and
// texts are drawn on top at the screen's own resolution, so they stay sharp.
class ScaledSceneTarget {
public:
    ScaledSceneTarget() = default;
    ~ScaledSceneTarget();
    ScaledSceneTarget(const ScaledSceneTarget&) = delete;
    ScaledSceneTarget& operator=(const ScaledSceneTarget&) = delete;

    // Binds a target of `width` x `height` pixels (made or resized as needed) to draw into; false
    // when the driver refuses it (the scene is then drawn to the screen directly).
    bool Begin(int width, int height);
    // Stretches what was drawn over the screen's `width` x `height` pixels, and binds the screen.
    void End(int width, int height);

    GLuint Framebuffer() const { return _framebuffer; }
    int Width() const { return _width; }
    int Height() const { return _height; }

private:
    void Release();

    GLuint _framebuffer = 0;
    GLuint _colour = 0;
    GLuint _depth = 0;
    int _width = 0;
    int _height = 0;
    bool _broken = false;
};

} // namespace engine
