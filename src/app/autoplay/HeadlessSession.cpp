#include "app/autoplay/HeadlessSession.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <sys/stat.h>

#include <fmt/format.h>

#include "app/GameBootstrap.h"
#include "app/autoplay/OfferOutcomeCounter.h"
#include "app/trace/GameTracer.h"
#include "app/trace/TraceJsonLines.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/AnalyticsSink.h"
#include "loop/GameContext.h"
#include "persistence/GameProgressSerializationService.h"

namespace autoplay {

void PrepareAdNetwork(engine::World& world, engine::sdk::AdPolicy policy) {
    engine::sdk::AdNetwork& network = world.Get<engine::sdk::AdNetwork>();
    engine::sdk::AdNetworkSettings settings = network.Settings();
    settings.policy = policy;
    settings.autoConsentAnswer = true;
    network.Reset(settings);
}

std::optional<long> FrameCount(float seconds, float dt) {
    if (!std::isfinite(seconds) || seconds < 0.0f || !(dt > 0.0f)) {
        return std::nullopt;
    }
    const float frames = seconds / dt + 0.5f;
    // The largest float below 2^63 still converts; anything above would be undefined.
    if (!(frames < static_cast<float>(std::numeric_limits<long>::max()))) {
        return std::nullopt;
    }
    return static_cast<long>(frames);
}

namespace {

// Whether `name`, a file directly in the data directory, is one the game keeps there: the progress
// file with its backup, damaged copies and temporary files, the preferences, the log and the
// analytics events, each with what rotation and saves make of its name.
bool IsGameFileName(const std::string& name, const engine::Platform& platform) {
    const std::string gameNames[] = {GameProgressSerializationService::LocalFilePath(), "preferences.txt",
                                     platform.Identity().name + ".log", "analytics.jsonl"};
    return std::any_of(std::begin(gameNames), std::end(gameNames),
                       [&](const std::string& game) { return name.rfind(game, 0) == 0; });
}

// A trace written over the game's own files would destroy them (the progress, as the game falls
// back to its backup): such a path is a mistake, found through links and other names of the same
// file.
void RefuseGameFile(const engine::Platform& platform, const std::filesystem::path& trace) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path data = fs::weakly_canonical(platform.DataDirectory(), ec);
    const fs::path target = fs::weakly_canonical(fs::absolute(trace, ec), ec);
    bool game = false;
    if (target.parent_path() == data) {
        game = IsGameFileName(target.filename().string(), platform) || target.filename() == "Models";
    } else {
        const fs::path models = data / "Models";
        game =
            std::mismatch(models.begin(), models.end(), target.begin(), target.end()).first == models.end();
    }
    // Another name of one of them (a hard link).
    struct stat traced {};
    if (!game && ::stat(target.c_str(), &traced) == 0) {
        for (const fs::directory_entry& entry : fs::directory_iterator(data, ec)) {
            struct stat own {};
            if (IsGameFileName(entry.path().filename().string(), platform) &&
                ::stat(entry.path().c_str(), &own) == 0 && own.st_dev == traced.st_dev &&
                own.st_ino == traced.st_ino) {
                game = true;
            }
        }
    }
    if (game) {
        throw UserError("--trace must not name one of the game's own files in its data directory: " +
                        trace.string());
    }
}

} // namespace

SessionResult RunHeadlessSession(const SessionOptions& options) {
    const std::optional<long> frameCount = FrameCount(options.seconds, options.dt);
    if (!frameCount) {
        throw std::invalid_argument(
            fmt::format("Cannot run {0} seconds in steps of {1}", options.seconds, options.dt));
    }
    const auto wallStart = std::chrono::steady_clock::now();
    SessionResult result;
    {
        engine::World world;
        engine::Log& log = world.Get<engine::Log>();
        log.SetEchoMessages(options.echoLogMessages);
        if (options.logSink) {
            log.AddSink(options.logSink);
        }
        ApplyCommonOptions(options.folders, world);
        CheckWorldDocument(world);
        CheckProgressFileMayBeRead(world);
        std::vector<trace::TraceSink*> traceSinks = options.traceSinks;
        std::optional<trace::TraceJsonLines> traceFile;
        if (!options.traceFile.empty()) {
            RefuseGameFile(world.Get<engine::Platform>(), options.traceFile);
            traceFile.emplace(options.traceFile);
            traceSinks.push_back(&*traceFile);
        }
        GameContext::SetSeedOverride(world, options.seed);
        PrepareAdNetwork(world, options.ads);
        const OfferOutcomeCounter offers(world.Get<engine::sdk::AnalyticsSink>());
        StartGame(world);
        std::optional<AutoplayBot> bot;
        if (options.autoplay) {
            bot.emplace(world);
        }
        std::optional<trace::GameTracer> tracer;
        if (!traceSinks.empty()) {
            tracer.emplace(world, traceSinks);
        }
        long frames = 0;
        while (frames < *frameCount) {
            if (bot) {
                bot->BeforeFrame();
            }
            world.Step(options.dt);
            ++frames;
            if (tracer) {
                tracer->AfterFrame();
            }
            if (options.stopRequested && options.stopRequested()) {
                break;
            }
        }
        if (tracer) {
            tracer->Finish();
        }
        result.started = result.summary.Capture(world);
        result.summary.offersAccepted = offers.Accepted();
        result.summary.offersDeclined = offers.Declined();
        result.summary.frames = frames;
        result.summary.gameSeconds = world.Time().time;
        if (bot) {
            result.bot = bot->Stats();
        }
        // Ending the scene saves the progress, as closing the game does.
        world.Shutdown();
        result.failedSaves = world.Get<ProgressSaveOutcome>().failedSaves;
        result.traceWritten = !traceFile || traceFile->Close();
    }
    result.summary.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return result;
}

} // namespace autoplay
