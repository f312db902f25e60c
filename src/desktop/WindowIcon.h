#pragma once

#include <SDL.h>
#include <filesystem>

namespace engine {

class Log;

// Gives the window the picture in `png` as its icon; a missing or unreadable picture is logged and
// the window keeps the system's.
void SetWindowIcon(SDL_Window* window, const std::filesystem::path& png, Log& log);

} // namespace engine
