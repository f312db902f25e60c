#include "app/PlayCommand.h"

#include <fmt/format.h>
#include <iostream>
#include <memory>

#include "app/GameBootstrap.h"
#include "app/RenderedFrameTimes.h"
#include "app/StopSignals.h"
#include "app/autoplay/HeadlessSession.h"
#include "app/autoplay/WatchMode.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "engine/sdk/AdNetworkSettings.h"
#include "loop/GameContext.h"
#include "persistence/GameProgressSerializationService.h"
#include "services/QualityOverride.h"

namespace {

DesktopRunner& Runner() {
    static DesktopRunner runner;
    return runner;
}

// Frames drawn by `play --benchmark` when --frames does not say: ten seconds of play past the
// loading screen.
constexpr long BenchmarkFrames = 400;

// The window as the last game left it, with what the command line says on top.
engine::WindowPlacement ChoosePlacement(const PlayOptions& options, engine::World& world) {
    engine::WindowPlacement placement =
        engine::WindowPlacement::Load(world.Get<engine::Platform>().Preferences());
    if (!options.windowSize.empty()) {
        const std::optional<engine::WindowPlacement> size = engine::ParseWindowSize(options.windowSize);
        if (!size) {
            throw UserError(fmt::format("--window must be WIDTHxHEIGHT, each from {0} to {1}, not {2}",
                                        engine::WindowPlacement::MinSize, engine::WindowPlacement::MaxSize,
                                        options.windowSize));
        }
        placement.width = size->width;
        placement.height = size->height;
        placement.fullscreen = false;
    }
    if (options.width || options.height) {
        placement.width = options.width.value_or(placement.width);
        placement.height = options.height.value_or(placement.height);
        placement.fullscreen = false;
    }
    if (options.fullscreen) {
        placement.fullscreen = true;
    }
    return placement;
}

} // namespace

int Play(const PlayOptions& options) {
    const std::optional<engine::sdk::AdPolicy> ads = engine::sdk::ParseAdPolicy(options.ads);
    if (!ads) {
        throw UserError("--ads must be watch, skip or none, not " + options.ads);
    }
    // Not on the stack: in the browser the window's frame loop runs on after this call has
    // given its stack back to the page.
    auto world = std::make_unique<engine::World>();
    ApplyCommonOptions(options.common, *world);
    CheckWorldDocument(*world);
    CheckProgressFileMayBeRead(*world);
    GameContext::SetSeedOverride(*world, options.seed);
    // Shared by the window's callbacks, which in the browser outlive this call's stack.
    std::shared_ptr<autoplay::WatchMode> watch;
    if (options.autoplay) {
        autoplay::PrepareAdNetwork(*world, *ads);
        watch = std::make_shared<autoplay::WatchMode>(*world);
    }
    PlayWindowOptions window = options.window;
    window.placement = ChoosePlacement(options, *world);
    if (!options.quality.empty()) {
        QualityOverride::SetForThisRun(*world, QualityOverride::Parse(options.quality));
    }
    StartGame(*world);
    if (watch) {
        window.beforeFrame = [watch] {
            watch->BeforeFrame();
        };
        window.onPlayerInput = [watch] {
            watch->HandBack();
        };
    }
    if (Runner()) {
        // Before the window: the display library leaves signals alone that have a handler already.
        const StopSignals signals;
        window.stopRequested = [] {
            return StopSignals::Received() != 0;
        };
        RenderedFrameTimes frameTimes(*world);
        if (options.benchmark) {
            // A frame limit also draws unpaced, each frame a fixed step of game time.
            if (window.frameLimit <= 0) {
                window.frameLimit = BenchmarkFrames;
            }
            window.frameCost = [&frameTimes](const engine::FrameCost& cost) {
                frameTimes.Add(cost);
            };
        }
        int status = Runner()(*world, window);
        world->Shutdown();
        // The last save failing loses the session: the one line is in the log already.
        if (status == 0 && world->Get<ProgressSaveOutcome>().failedSaves > 0) {
            status = 1;
        }
        if (options.benchmark) {
            std::cout << frameTimes.Report() << std::endl;
        }
        return StopSignals::ExitStatus(status);
    }
    std::cout << "Timber Isles " << world->Get<engine::Platform>().Version()
              << ": this build has no desktop window; running the game headless for 10 seconds.\n";
    engine::HeadlessRunner(*world).RunFor(10.0f);
    world->Shutdown();
    return world->Get<ProgressSaveOutcome>().failedSaves > 0 ? 1 : 0;
}

void SetDesktopRunner(DesktopRunner runner) {
    Runner() = std::move(runner);
}
const DesktopRunner& GetDesktopRunner() {
    return Runner();
}
