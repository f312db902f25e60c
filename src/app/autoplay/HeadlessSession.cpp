#include "app/autoplay/HeadlessSession.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>

#include "app/GameBootstrap.h"
#include "app/autoplay/OfferOutcomeCounter.h"
#include "app/trace/GameTracer.h"
#include "engine/platform/Log.h"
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
        GameContext::SetSeedOverride(world, options.seed);
        PrepareAdNetwork(world, options.ads);
        const OfferOutcomeCounter offers(world.Get<engine::sdk::AnalyticsSink>());
        StartGame(world);
        std::optional<AutoplayBot> bot;
        if (options.autoplay) {
            bot.emplace(world);
        }
        std::optional<trace::GameTracer> tracer;
        if (!options.traceSinks.empty()) {
            tracer.emplace(world, options.traceSinks);
        }
        const long frames = *frameCount;
        for (long frame = 0; frame < frames; ++frame) {
            if (bot) {
                bot->BeforeFrame();
            }
            world.Step(options.dt);
            if (tracer) {
                tracer->AfterFrame();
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
    }
    result.summary.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return result;
}

} // namespace autoplay
