#include "app/autoplay/HeadlessSession.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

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
    // Changes a copy of the network's present settings, so everything but the policy and the
    // consent answer carries over through the reset.
    engine::sdk::AdNetworkSettings settings = network.Settings();
    settings.policy = policy;
    settings.autoConsentAnswer = true;
    network.Reset(settings);
}

std::optional<long> FrameCount(float seconds, float dt) {
    // Written as a negation so that a step that is not a number is refused too.
    if (!std::isfinite(seconds) || seconds < 0.0f || !(dt > 0.0f)) {
        return std::nullopt;
    }
    // The half turns the cut below into rounding: 60 seconds at 1/30 give about 1800.5 and so 1800
    // frames, even if the division lands just under 1800.
    const float frames = seconds / dt + 0.5f;
    // The largest float below 2^63 still converts; anything above would be undefined.
    if (!(frames < static_cast<float>(std::numeric_limits<long>::max()))) {
        return std::nullopt;
    }
    return static_cast<long>(frames);
}

namespace {

// The game's own files, each as its folder and the start of its names: the progress file with its
// backup, damaged copies and temporary files and the analytics events in the data directory, the
// preferences and the log wherever they are this run (and where an older build kept them), each
// with what rotation and saves make of its name.
struct GameFiles {
    std::vector<std::pair<std::filesystem::path, std::string>> names;
    std::filesystem::path models;

    explicit GameFiles(const engine::Platform& platform) {
        namespace fs = std::filesystem;
        std::error_code ec;
        const fs::path data = fs::weakly_canonical(platform.DataDirectory(), ec);
        // In two steps, as the service's own FilePath(): GCC 12 takes the inlined concatenation for an
        // out-of-bounds copy.
        std::string progress = "GameProgress";
        progress += GameProgressSerializationService::FileExtension;
        names = {{data, progress},
                 {data, "analytics.jsonl"},
                 {data, "preferences.txt"},
                 {data, platform.Identity().name + ".log"}};
        for (const fs::path& file : {platform.PreferencesFile(), platform.LogFile()}) {
            if (!file.empty()) {
                names.emplace_back(fs::weakly_canonical(file.parent_path(), ec), file.filename().string());
            }
        }
        models = data / "Models";
    }

    bool Holds(const std::filesystem::path& file) const {
        const std::string name = file.filename().string();
        return std::any_of(names.begin(), names.end(),
                           [&](const auto& own) {
                               return file.parent_path() == own.first && name.rfind(own.second, 0) == 0;
                           }) ||
               std::mismatch(models.begin(), models.end(), file.begin(), file.end()).first == models.end();
    }
};

// A trace written over the game's own files would destroy them (the progress, as the game falls
// back to its backup): such a path is a mistake, found through links and other names of the same
// file.
void RefuseGameFile(const engine::Platform& platform, const std::filesystem::path& trace) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const GameFiles own(platform);
    const fs::path target = fs::weakly_canonical(fs::absolute(trace, ec), ec);
    bool game = own.Holds(target);
    // Another name of one of them (a hard link).
    struct stat traced {};
    if (!game && ::stat(target.c_str(), &traced) == 0) {
        for (const auto& [folder, prefix] : own.names) {
            for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
                struct stat file {};
                if (entry.path().filename().string().rfind(prefix, 0) == 0 &&
                    ::stat(entry.path().c_str(), &file) == 0 && file.st_dev == traced.st_dev &&
                    file.st_ino == traced.st_ino) {
                    game = true;
                }
            }
        }
    }
    if (game) {
        throw UserError("--trace must not name one of the game's own files: " + trace.string());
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
            bot.emplace(world, options.persona, options.seed.value_or(0));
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
