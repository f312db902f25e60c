#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace engine {
class World;
}

// What `play` asks of the window. The desktop backend lives in its own library that only the
// executable links, so main() installs it here; without one, `play` runs headless.
struct PlayWindowOptions {
    long frameLimit = 0;
    std::filesystem::path finalScreenshot;
    // The window's size in pixels.
    int width = 1280;
    int height = 720;
    // When set, told what each drawn frame cost (wall clock and processor time, in seconds).
    std::function<void(double wallSeconds, double processorSeconds)> frameCost;
};

// Returns the exit status; throws UserError when no window can be opened.
using DesktopRunner = std::function<int(engine::World&, const PlayWindowOptions&)>;

void SetDesktopRunner(DesktopRunner runner);
const DesktopRunner& GetDesktopRunner();
