#include <CLI/CLI.hpp>
#include <iostream>

#include "app/AppOptions.h"
#include "app/Subcommands.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "loop/GameContext.h"

SubcommandRunner AddPlayCommand(CLI::App& app, SubcommandRunner& run) {
    auto options = std::make_shared<AppOptions>();
    CLI::App* play = app.add_subcommand("play", "Start the game in a window (the default)");
    AddCommonOptions(*play, *options);
    SubcommandRunner runner = [options] {
        ApplyCommonOptions(*options);
        std::cout << "Timber Isles " << engine::Platform::Version()
                  << ": the desktop window is not built yet; running the game headless for 10 seconds.\n";
        engine::World world;
        world.CreateObject("GameContext").AddComponent<GameContext>();
        engine::HeadlessRunner(world).RunFor(10.0f);
        return 0;
    };
    play->callback([runner, &run] { run = runner; });
    return runner;
}
