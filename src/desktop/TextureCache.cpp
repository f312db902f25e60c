#include "desktop/TextureCache.h"

#include <fmt/format.h>
#include <system_error>

#include "desktop/GlApi.h"
#include "desktop/Picture.h"
#include "engine/platform/Log.h"

namespace engine {

TextureCache::~TextureCache() {
    for (auto& [name, texture] : _textures) {
        if (texture != 0) {
            glDeleteTextures(1, &texture);
        }
    }
}

unsigned TextureCache::Get(const std::string& name) {
    if (name.empty()) {
        return 0;
    }
    auto it = _textures.find(name);
    if (it != _textures.end()) {
        return it->second;
    }
    unsigned texture = Load(name);
    // A failed load is stored as 0 too, so a missing picture is neither read nor logged again on
    // later calls.
    _textures.emplace(name, texture);
    return texture;
}

unsigned TextureCache::Load(const std::string& name) {
    const std::filesystem::path path = _folder / name;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        _log.Error("Texture not found: " + path.string());
        return 0;
    }
    DecodedPicture picture;
    std::string error;
    // Texture coordinates start at the bottom; pictures at the top.
    if (!ReadPicture(path, true, picture, error)) {
        _log.Error("Texture " + path.string() + " is not loaded: " + error);
        return 0;
    }
    if (_maxSide == 0) {
        GLint maxSide = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
        _maxSide = maxSide > 0 ? maxSide : 2048; // the least any OpenGL 3.3 or WebGL 2 device allows
    }
    // The driver would refuse it and the texture would draw black.
    if (picture.width > _maxSide || picture.height > _maxSide) {
        _log.Error(
            fmt::format("Texture {0} is not loaded: it is {1}x{2} pixels, and this GPU takes at most {3} "
                        "a side",
                        path.string(), picture.width, picture.height, _maxSide));
        return 0;
    }
    unsigned texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 picture.pixels.data());
    // Atlas tiles are flat colours and pixel patterns: nearest sampling keeps their edges clean.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

} // namespace engine
