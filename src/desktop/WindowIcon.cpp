#include "desktop/WindowIcon.h"

#include "desktop/Picture.h"
#include "engine/platform/Log.h"

namespace engine {

void SetWindowIcon(SDL_Window* window, const std::filesystem::path& png, Log& log) {
    DecodedPicture picture;
    std::string error;
    // Rows top down, as a window system wants them (textures are loaded the other way up).
    if (!ReadPicture(png, false, picture, error)) {
        log.Error("Window icon not loaded: " + png.string() + ": " + error);
        return;
    }
    // X refuses a window property larger than its request limit, and ends the program for it: a
    // 2048-pixel icon is 16 MB. Window managers draw icons far smaller anyway.
    picture = ScaledToFit(picture, MaxWindowIconSide);
    if (SDL_Surface* icon =
            SDL_CreateRGBSurfaceWithFormatFrom(picture.pixels.data(), picture.width, picture.height, 32,
                                               picture.width * 4, SDL_PIXELFORMAT_RGBA32)) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
}

} // namespace engine
