#include "app/balance/BalanceRun.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>

#include "app/autoplay/HeadlessSession.h"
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
    std::vector<std::optional<GameFigures>> figures(count);
    std::vector<std::exception_ptr> failures(count);
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < count; i = next++) {
            try {
                figures[i].emplace(PlayOne(options, options.firstSeed + i));
            } catch (...) {
                failures[i] = std::current_exception();
            }
        }
    };
    {
        // This thread plays too; a build without threads (the browser's) plays every game here, one
        // after the other.
        const std::size_t jobs = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(1, options.jobs)),
                                                         1, std::max<std::size_t>(count, 1));
        // std::thread joined below: the browser build's C++ library has no std::jthread.
        std::vector<std::thread> helpers;
        try {
            while (helpers.size() + 1 < jobs) {
                helpers.emplace_back(work);
            }
        } catch (const std::system_error&) {
        }
        work();
        for (std::thread& helper : helpers) {
            helper.join();
        }
    }
    std::vector<GameFigures> games;
    for (std::size_t i = 0; i < count; ++i) {
        if (failures[i]) {
            std::rethrow_exception(failures[i]);
        }
        games.push_back(std::move(*figures[i]));
    }
    return games;
}

} // namespace balance
