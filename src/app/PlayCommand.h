#pragma once

#include "app/AppOptions.h"
#include "app/DesktopHook.h"

struct PlayOptions {
    AppOptions common;
    PlayWindowOptions window;
    // Draw unpaced and print the median cost of a rendered game frame.
    bool benchmark = false;
};

// `play`: the game in the window the desktop backend opens, or headless for ten seconds in a
// build without one.
int Play(const PlayOptions& options);
