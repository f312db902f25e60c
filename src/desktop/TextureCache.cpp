/*
 * Turns picture files into OpenGL textures and keeps each result under its name. Get answers from
 * the map and goes to Load only for a name it has not met; the destructor deletes what was loaded.
 * Loading and destruction both call OpenGL, so the context has to be current for them.
 */
#include "desktop/TextureCache.h"

#include <stb_image.h>

#include "desktop/GlApi.h"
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
    std::filesystem::path path = _folder / name;
    int width = 0, height = 0, channels = 0;
    // Texture coordinates start at the bottom; pictures at the top.
    stbi_set_flip_vertically_on_load(1);
    // The 4 asks for RGBA whatever the file holds, which is the layout the upload below reads.
    unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        _log.Error("Texture not found: " + path.string());
        return 0;
    }
    unsigned texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // Atlas tiles are flat colours and pixel patterns: nearest sampling keeps their edges clean.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
    stbi_image_free(pixels);
    return texture;
}

} // namespace engine
