#pragma once

#include <SDL.h>
#include <filesystem>

namespace engine {

class Log;

// The largest icon handed to the window system; a larger picture is scaled down to it.
inline constexpr int MaxWindowIconSide = 256;

// Gives the window the picture in `png` as its icon; a missing or unreadable picture is logged
// (with the decoder's reason) and the window keeps the system's.
void SetWindowIcon(SDL_Window* window, const std::filesystem::path& png, Log& log);

} // namespace engine
