#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/AppOptions.h"
#include "app/DesktopHook.h"

struct PlayOptions {
    AppOptions common;
    PlayWindowOptions window;
    // Draw unpaced and print the median cost of a rendered game frame.
    bool benchmark = false;
    // "WxH", or empty: the size the window had last time.
    std::string windowSize;
    // The size in pixels, one side at a time (for scripts; --window says both).
    std::optional<int> width;
    std::optional<int> height;
    bool fullscreen = false;
    // The bot plays in the window until the person at the machine takes over.
    bool autoplay = false;
    std::optional<std::uint64_t> seed;
    std::string ads = "watch";
    // "low", "medium" or "high" over the device's rating; empty: the rating.
    std::string quality;
};

// `play`: the game in the window the desktop backend opens, or headless for ten seconds in a
// build without one.
int Play(const PlayOptions& options);
