#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <iostream>
#include <optional>

#include "app/AppOptions.h"
#include "app/SimulationSummary.h"
#include "app/Subcommands.h"
#include "app/autoplay/HeadlessSession.h"
#include "engine/sdk/AdNetworkSettings.h"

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

void PrintBotReport(const autoplay::AutoplayStats& stats) {
    std::cout << "Autoplay: " << stats.resourcesEmptied << " trees and chests emptied, "
              << stats.dropsCollected << " drops collected, " << stats.buildingsOpened
              << " buildings paid for, " << stats.exchangeVisits << " exchanges, " << stats.sawmillVisits
              << " sawmill visits, " << stats.upgradesBought << " upgrades bought and "
              << stats.freeUpgradesTaken << " taken for a video in " << stats.upgradeShopVisits
              << " shop visits, " << stats.offersAccepted << " offers accepted, " << stats.offersCancelled
              << " declined, " << stats.targetsGivenUp << " targets given up\n";
}

int Simulate(const SimulateOptions& options) {
    if (!(options.seconds >= 0.0f) || !(options.dt > 0.0f) || options.dt > 1.0f) {
        throw UserError("--seconds must be 0 or more and --dt between 0 and 1");
    }
    if (!autoplay::FrameCount(options.seconds, options.dt)) {
        throw UserError(fmt::format("--seconds {0} at --dt {1} is more frames than a run can count",
                                    options.seconds, options.dt));
    }
    const std::optional<engine::sdk::AdPolicy> ads = engine::sdk::ParseAdPolicy(options.ads);
    if (!ads) {
        throw UserError("--ads must be watch, skip or none, not " + options.ads);
    }
    autoplay::SessionOptions session;
    session.folders = options.common;
    // Thousands of lines per run would bury the summary; the log file keeps them all.
    session.echoLogMessages = false;
    session.seconds = options.seconds;
    session.dt = options.dt;
    session.seed = options.seed;
    session.autoplay = options.autoplay;
    session.ads = *ads;
    const autoplay::SessionResult result = autoplay::RunHeadlessSession(session);
    if (!result.started) {
        std::cerr << "timber-isles: the game was still loading after " << options.seconds
                  << " game seconds; nothing of it to report\n";
    }

    if (options.json) {
        std::cout << result.summary.ToJson() << "\n";
    } else {
        std::cout << result.summary.ToText() << "\n";
        if (options.autoplay) {
            PrintBotReport(result.bot);
        }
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
    simulate->add_flag("--autoplay", options->autoplay, "Let a bot play through the joystick and the panels");
    simulate->add_option("--ads", options->ads, "How advertisements end: watch, skip or none")
        ->check(CLI::IsMember({"watch", "skip", "none"}));
    simulate->add_flag("--json", options->json, "Print the summary as JSON");
    simulate->callback([options, &run] {
        run = [options] {
            return Simulate(*options);
        };
    });
}
