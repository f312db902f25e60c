#include <CLI/CLI.hpp>
#include <iostream>

#include "app/AppOptions.h"
#include "app/DesktopHook.h"
#include "app/GameBootstrap.h"
#include "app/Subcommands.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"

namespace {

DesktopRunner& Runner() {
    static DesktopRunner runner;
    return runner;
}

struct PlayOptions {
    AppOptions common;
    PlayWindowOptions window;
};

int Play(const PlayOptions& options) {
    ApplyCommonOptions(options.common);
    engine::World world;
    StartGame(world);
    if (Runner()) {
        int status = Runner()(world, options.window);
        world.Shutdown();
        return status;
    }
    std::cout << "Timber Isles " << engine::Platform::Version()
              << ": this build has no desktop window; running the game headless for 10 seconds.\n";
    engine::HeadlessRunner(world).RunFor(10.0f);
    world.Shutdown();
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
    SubcommandRunner runner = [options] {
        return Play(*options);
    };
    play->callback([runner, &run] { run = runner; });
    return runner;
}
