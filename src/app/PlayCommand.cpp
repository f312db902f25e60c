#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>

#include "app/AppOptions.h"
#include "app/DesktopHook.h"
#include "app/GameBootstrap.h"
#include "app/RenderedFrameTimes.h"
#include "app/Subcommands.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"

namespace {

DesktopRunner& Runner() {
    static DesktopRunner runner;
    return runner;
}

// Frames drawn by `play --benchmark` when --frames does not say: ten seconds of play past the
// loading screen.
constexpr long BenchmarkFrames = 400;

struct PlayOptions {
    AppOptions common;
    PlayWindowOptions window;
    bool benchmark = false;
};

int Play(const PlayOptions& options) {
    // Not on the stack: in the browser the window's frame loop runs on after this call has
    // given its stack back to the page.
    auto world = std::make_unique<engine::World>();
    ApplyCommonOptions(options.common, *world);
    StartGame(*world);
    if (Runner()) {
        PlayWindowOptions window = options.window;
        RenderedFrameTimes frameTimes(*world);
        if (options.benchmark) {
            // A frame limit also draws unpaced, each frame a fixed step of game time.
            if (window.frameLimit <= 0) {
                window.frameLimit = BenchmarkFrames;
            }
            window.frameCost = [&frameTimes](double wallSeconds, double processorSeconds) {
                frameTimes.Add(wallSeconds, processorSeconds);
            };
        }
        int status = Runner()(*world, window);
        world->Shutdown();
        if (options.benchmark) {
            std::cout << frameTimes.Report() << std::endl;
        }
        return status;
    }
    std::cout << "Timber Isles " << world->Get<engine::Platform>().Version()
              << ": this build has no desktop window; running the game headless for 10 seconds.\n";
    engine::HeadlessRunner(*world).RunFor(10.0f);
    world->Shutdown();
    return 0;
}

} // namespace

void SetDesktopRunner(DesktopRunner runner) {
    Runner() = std::move(runner);
}
const DesktopRunner& GetDesktopRunner() {
    return Runner();
}

SubcommandRunner AddPlayCommand(CLI::App& app, SubcommandRunner& run) {
    auto options = std::make_shared<PlayOptions>();
    CLI::App* play = app.add_subcommand("play", "Start the game in a window (the default)");
    AddCommonOptions(*play, options->common);
    play->add_option("--frames", options->window.frameLimit, "Stop after this many frames (for recordings)")
        ->group("");
    play->add_option("--screenshot", options->window.finalScreenshot, "Write the last frame to this PNG file")
        ->group("");
    play->add_option("--width", options->window.width, "Width of the window in pixels (default 1280)")
        ->check(CLI::Range(160, 7680))
        ->group("");
    play->add_option("--height", options->window.height, "Height of the window in pixels (default 720)")
        ->check(CLI::Range(120, 4320))
        ->group("");
    play->add_flag("--benchmark", options->benchmark,
                   "Draw unpaced and print the median cost of a rendered game frame (400 frames unless "
                   "--frames says)")
        ->group("");
    SubcommandRunner runner = [options] {
        return Play(*options);
    };
    play->callback([runner, &run] { run = runner; });
    return runner;
}
