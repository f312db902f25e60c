#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/platform/FrameCost.h"
#include "engine/platform/WindowPlacement.h"

namespace engine {
class World;
}

// What `play` asks of the window. The desktop backend lives in its own library that only the
// executable links, so main() installs it here; without one, `play` runs headless.
struct PlayWindowOptions {
    // Size, place and fullscreen, from the preferences and the command line.
    engine::WindowPlacement placement;
    long frameLimit = 0;
    // Without sound: no device is opened.
    bool mute = false;
    std::filesystem::path finalScreenshot;
    // When set, told what each drawn frame cost.
    std::function<void(const engine::FrameCost&)> frameCost;
    // Run before each step of the world, and told of the person's first key, click or touch.
    std::function<void()> beforeFrame;
    std::function<void()> onPlayerInput;
    // Asked before each frame: true closes the window as the player closing it would.
    std::function<bool()> stopRequested;
};

// Returns the exit status; throws UserError when no window can be opened.
using DesktopRunner = std::function<int(engine::World&, const PlayWindowOptions&)>;

void SetDesktopRunner(DesktopRunner runner);
const DesktopRunner& GetDesktopRunner();
