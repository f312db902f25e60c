#pragma once

// The OpenGL functions the window draws with: libepoxy's loader for an OpenGL 3.3 core context on
// the desktop, the OpenGL ES 3.0 functions Emscripten maps onto WebGL 2 in the browser. The
// shaders are written in the common part of GLSL 3.30 and GLSL ES 3.00 and take the header of the
// one in use.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <cstring>

namespace engine {

#ifdef __EMSCRIPTEN__
inline constexpr const char* GlslHeader = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
inline constexpr const char* ImGuiGlslVersion = "#version 300 es";
inline constexpr const char* GlContextName = "WebGL 2";

inline bool GlHasExtension(const char* name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* extension = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, i));
        if (extension && std::strcmp(extension, name) == 0) {
            return true;
        }
    }
    return false;
}
#else
inline constexpr const char* GlslHeader = "#version 330 core\n";
inline constexpr const char* ImGuiGlslVersion = "#version 330 core";
inline constexpr const char* GlContextName = "OpenGL 3.3";

inline bool GlHasExtension(const char* name) {
    return epoxy_has_gl_extension(name);
}
#endif

} // namespace engine
