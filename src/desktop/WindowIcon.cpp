#include "desktop/WindowIcon.h"

#include <stb_image.h>

#include "engine/platform/Log.h"

namespace engine {

void SetWindowIcon(SDL_Window* window, const std::filesystem::path& png, Log& log) {
    int width = 0, height = 0, channels = 0;
    // Rows top down, as a window system wants them (textures are loaded the other way up).
    stbi_set_flip_vertically_on_load(0);
    unsigned char* pixels = stbi_load(png.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        log.Error("Window icon not loaded: " + png.string());
        return;
    }
    if (SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, width * 4,
                                                               SDL_PIXELFORMAT_RGBA32)) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
    stbi_image_free(pixels);
}

} // namespace engine
