#include "app/BalanceCommand.h"

#include <chrono>
#include <fmt/format.h>
#include <fstream>
#include <iostream>
#include <thread>

#include "app/AppOptions.h"
#include "app/autoplay/HeadlessSession.h"
#include "app/balance/BalanceReport.h"
#include "app/balance/BalanceRun.h"

namespace {

std::filesystem::path OutFolder(const BalanceOptions& options) {
    return options.out.empty() ? std::filesystem::temp_directory_path() / "timber-isles-balance"
                               : options.out;
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    if (!file.flush()) {
        throw UserError("Cannot write " + path.string());
    }
}

balance::BalanceRunOptions RunOptions(const BalanceOptions& options) {
    if (options.seeds < 1) {
        throw UserError("--seeds must be 1 or more");
    }
    if (!(options.seconds > 0.0f) || !autoplay::FrameCount(options.seconds, 1.0f / 30.0f)) {
        throw UserError(
            fmt::format("--seconds must be more than 0 and a count of frames, not {}", options.seconds));
    }
    if (!(options.early > 0.0f)) {
        throw UserError("--early must be more than 0");
    }
    if (options.jobs && *options.jobs < 1) {
        throw UserError("--jobs must be 1 or more");
    }
    const std::optional<engine::sdk::AdPolicy> ads = engine::sdk::ParseAdPolicy(options.ads);
    if (!ads) {
        throw UserError("--ads must be watch, skip or none, not " + options.ads);
    }
    std::error_code ec;
    if (!options.contentDir.empty() && !std::filesystem::is_directory(options.contentDir, ec)) {
        throw UserError("Content directory not found: " + options.contentDir.string());
    }
    balance::BalanceRunOptions run;
    run.out = OutFolder(options);
    std::filesystem::create_directories(run.out, ec);
    if (ec || !std::filesystem::is_directory(run.out)) {
        throw UserError("Cannot use the folder " + run.out.string() + (ec ? ": " + ec.message() : ""));
    }
    run.contentDir = options.contentDir;
    run.seeds = options.seeds;
    run.seconds = options.seconds;
    run.ads = *ads;
    run.persona = autoplay::Persona::FromFlag(options.persona);
    if (!(options.wall > 0.0f)) {
        throw UserError("--wall must be more than 0");
    }
    run.jobs = options.jobs.value_or(
        std::min(options.seeds, static_cast<int>(std::max(1u, std::thread::hardware_concurrency()))));
    return run;
}

} // namespace

int Balance(const BalanceOptions& options) {
    const balance::BalanceRunOptions run = RunOptions(options);
    const auto wallStart = std::chrono::steady_clock::now();
    const std::vector<balance::GameFigures> games = balance::PlayGames(run);
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    const balance::BalanceReport report(
        {run.seeds, run.seconds, options.ads, options.early, run.persona.Name(), options.wall}, games);
    const std::string text = report.ToText();
    const std::string json = report.ToJson();
    WriteFile(run.out / "balance.txt", text);
    WriteFile(run.out / "balance.json", json + "\n");
    std::cout << (options.json ? json + "\n" : text);
    for (const balance::GameFigures& game : games) {
        if (!game.IsStarted()) {
            std::cerr << fmt::format(
                "timber-isles: the game of seed {} was still loading after {} game seconds; "
                "its figures are empty\n",
                game.Seed(), run.seconds);
        }
    }
    // The machine's own figure: not part of the report, which only the games decide.
    std::cerr << fmt::format("{} game{} in {:.1f} s of wall time, {} at once; traces in {}\n", run.seeds,
                             run.seeds == 1 ? "" : "s", wallSeconds, run.jobs, run.out.string());
    return 0;
}
