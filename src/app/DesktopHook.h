#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/platform/WindowPlacement.h"

namespace engine {
class World;
}

// What a drawn frame cost, in seconds: wall clock, processor time of all threads and of the main
// thread, and of that the game's step.
struct RenderedFrameCost {
    double wallSeconds = 0;
    double processorSeconds = 0;
    double mainThreadSeconds = 0;
    double stepSeconds = 0;
    // Fragments shaded by the scene's passes and by the shadow pass (-1: not counted), the
    // frame's pixels and the page faults it took.
    double sceneFragments = -1;
    double shadowFragments = -1;
    double pixels = 0;
    double pageFaults = 0;
};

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
    std::function<void(const RenderedFrameCost&)> frameCost;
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
