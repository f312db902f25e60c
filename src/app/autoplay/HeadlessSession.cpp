#include "app/autoplay/HeadlessSession.h"

#include <chrono>

#include "app/GameBootstrap.h"
#include "engine/scene/World.h"
#include "engine/sdk/AdNetwork.h"
#include "loop/GameContext.h"

namespace autoplay {

namespace {

// Nobody sits at the screen: ads end as the policy says and the consent dialog is answered at once.
// Set before the game starts, since the shared context initialises the network as it is created.
void PrepareAdNetwork(engine::sdk::AdPolicy policy) {
    engine::sdk::AdNetwork& network = engine::sdk::AdNetwork::Current();
    engine::sdk::AdNetworkSettings settings = network.Settings();
    settings.policy = policy;
    settings.autoConsentAnswer = true;
    network.Reset(settings);
}

} // namespace

SessionResult RunHeadlessSession(const SessionOptions& options) {
    GameContext::SetSeedOverride(options.seed);
    PrepareAdNetwork(options.ads);

    const auto wallStart = std::chrono::steady_clock::now();
    SessionResult result;
    {
        engine::World world;
        StartGame(world);
        std::optional<AutoplayBot> bot;
        if (options.autoplay) {
            bot.emplace(world);
        }
        const long frames = static_cast<long>(options.seconds / options.dt + 0.5);
        for (long frame = 0; frame < frames; ++frame) {
            if (bot) {
                bot->BeforeFrame();
            }
            world.Step(options.dt);
        }
        result.started = result.summary.Capture(world);
        result.summary.frames = frames;
        result.summary.gameSeconds = world.Time().time;
        if (bot) {
            result.bot = bot->Stats();
        }
        // Ending the scene saves the progress, as closing the game does.
        world.Shutdown();
    }
    result.summary.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return result;
}

} // namespace autoplay
