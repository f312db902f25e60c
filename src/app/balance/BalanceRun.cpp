/*
 * Plays one headless bot game per seed and returns the figures, leaving each game's trace on disk
 * in its data directory. PlayGames() hands the seeds to PlayAtOnce(), and PlayOne() clears the
 * game's directory, runs the session and closes the trace. GameDirectory() and TracePath() fix the
 * layout, so a caller can find or remove what a game left behind.
 */
#include "app/balance/BalanceRun.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/autoplay/HeadlessSession.h"
#include "app/balance/PlayAtOnce.h"
#include "app/trace/TraceJsonLines.h"

namespace balance {

namespace {

GameFigures PlayOne(const BalanceRunOptions& options, std::uint64_t seed) {
    const std::filesystem::path folder = GameDirectory(options.out, seed);
    // A game continues the save it finds: every game here is a new one.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    trace::TraceJsonLines traceFile(TracePath(options.out, seed));
    GameFigures figures(seed);

    autoplay::SessionOptions session;
    session.folders.dataDir = folder;
    session.folders.contentDir = options.contentDir;
    session.echoLogMessages = false;
    session.seconds = options.seconds;
    session.seed = seed;
    session.autoplay = true;
    session.ads = options.ads;
    session.persona = options.persona;
    session.traceSinks = {&traceFile, &figures};
    autoplay::RunHeadlessSession(session);
    // The result of closing is checked, so a trace that could not be written ends the game with an
    // error.
    if (!traceFile.Close()) {
        throw std::runtime_error("Cannot write the trace to " + TracePath(options.out, seed).string());
    }
    return figures;
}

} // namespace

std::filesystem::path GameDirectory(const std::filesystem::path& out, std::uint64_t seed) {
    return out / ("game-" + std::to_string(seed));
}

std::filesystem::path TracePath(const std::filesystem::path& out, std::uint64_t seed) {
    return GameDirectory(out, seed) / "trace.jsonl";
}

std::vector<GameFigures> PlayGames(const BalanceRunOptions& options) {
    const std::size_t count = static_cast<std::size_t>(std::max(0, options.seeds));
    // One slot per seed, filled by whichever thread plays it: the results keep the order of the
    // seeds without a lock.
    std::vector<std::optional<GameFigures>> figures(count);
    PlayAtOnce(count, options.jobs,
               [&](std::size_t i) { figures[i].emplace(PlayOne(options, options.firstSeed + i)); });
    std::vector<GameFigures> games;
    for (std::optional<GameFigures>& game : figures) {
        games.push_back(std::move(*game));
    }
    return games;
}

} // namespace balance
