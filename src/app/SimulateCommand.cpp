#include <CLI/CLI.hpp>
#include <chrono>
#include <iostream>

#include "app/AppOptions.h"
#include "app/GameBootstrap.h"
#include "app/SimulationSummary.h"
#include "app/Subcommands.h"
#include "engine/platform/Log.h"
#include "engine/scene/World.h"
#include "loop/GameContext.h"

namespace {

struct SimulateOptions {
    AppOptions common;
    float seconds = 60.0f;
    float dt = 1.0f / 30.0f;
    std::optional<std::uint64_t> seed;
    bool autoplay = false;
    std::string ads = "watch";
    bool json = false;
};

int Simulate(const SimulateOptions& options) {
    if (!(options.seconds >= 0.0f) || !(options.dt > 0.0f) || options.dt > 1.0f) {
        throw UserError("--seconds must be 0 or more and --dt between 0 and 1");
    }
    ApplyCommonOptions(options.common);
    // Thousands of lines per run would bury the summary; the log file keeps them all.
    engine::Log::SetEchoMessages(false);
    GameContext::SetSeedOverride(options.seed);

    auto wallStart = std::chrono::steady_clock::now();
    engine::World world;
    StartGame(world);
    const long frames = static_cast<long>(options.seconds / options.dt + 0.5);
    SimulationSummary summary;
    for (long frame = 0; frame < frames; ++frame) {
        world.Step(options.dt);
    }
    summary.Capture(world);
    summary.frames = frames;
    summary.gameSeconds = world.Time().time;
    // Ending the scene saves the progress, as closing the game does.
    world.Shutdown();
    summary.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    if (options.json) {
        std::cout << summary.ToJson() << "\n";
    } else {
        std::cout << summary.ToText() << "\n";
    }
    return 0;
}

} // namespace

void AddSimulateCommand(CLI::App& app, SubcommandRunner& run) {
    auto options = std::make_shared<SimulateOptions>();
    CLI::App* simulate =
        app.add_subcommand("simulate", "Run the whole game headless for a span of game time");
    AddCommonOptions(*simulate, options->common);
    simulate->add_option("--seconds", options->seconds, "Game seconds to run (default 60)");
    simulate->add_option("--dt", options->dt, "Fixed time step in seconds (default 1/30)");
    simulate->add_option("--seed", options->seed,
                         "Seed of the game's random generator, for reproducible runs");
    simulate->add_flag("--autoplay", options->autoplay, "Let a bot play through the joystick");
    simulate->add_option("--ads", options->ads, "How advertisements end: watch, skip or none")
        ->check(CLI::IsMember({"watch", "skip", "none"}));
    simulate->add_flag("--json", options->json, "Print the summary as JSON");
    simulate->callback([options, &run] {
        run = [options] {
            return Simulate(*options);
        };
    });
}
