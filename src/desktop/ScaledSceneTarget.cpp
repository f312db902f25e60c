/*
 * Keeps one offscreen framebuffer and reuses it from frame to frame while the size stays the same.
 * Each frame calls `Begin`, draws, then calls `End`, which is only meaningful after a `Begin` that
 * returned true. The GL context must be current for all of it, the destructor included.
 */
#include "desktop/ScaledSceneTarget.h"

namespace engine {

ScaledSceneTarget::~ScaledSceneTarget() {
    Release();
}

void ScaledSceneTarget::Release() {
    // OpenGL ignores the name 0 here, so releasing twice or before the first `Begin` does no harm.
    glDeleteFramebuffers(1, &_framebuffer);
    glDeleteRenderbuffers(1, &_colour);
    glDeleteRenderbuffers(1, &_depth);
    _framebuffer = _colour = _depth = 0;
    _width = _height = 0;
}

bool ScaledSceneTarget::Begin(int width, int height) {
    if (_broken || width <= 0 || height <= 0) {
        return false;
    }
    if (_framebuffer == 0 || width != _width || height != _height) {
        Release();
        glGenFramebuffers(1, &_framebuffer);
        glGenRenderbuffers(1, &_colour);
        glGenRenderbuffers(1, &_depth);
        glBindRenderbuffer(GL_RENDERBUFFER, _colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, _depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colour);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            Release();
            // Remembered for good, so later frames return false at once instead of building the
            // target again.
            _broken = true;
            return false;
        }
        _width = width;
        _height = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glViewport(0, 0, width, height);
    return true;
}

void ScaledSceneTarget::End(int width, int height) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Linear filtering is allowed because only colour is copied; with depth in the mask OpenGL
    // would reject it.
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
}

} // namespace engine
