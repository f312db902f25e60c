#include "app/PlayCommand.h"

#include <iostream>
#include <memory>

#include "app/GameBootstrap.h"
#include "app/RenderedFrameTimes.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"

namespace {

DesktopRunner& Runner() {
    static DesktopRunner runner;
    return runner;
}

// Frames drawn by `play --benchmark` when --frames does not say: ten seconds of play past the
// loading screen.
constexpr long BenchmarkFrames = 400;

} // namespace

int Play(const PlayOptions& options) {
    // Not on the stack: in the browser the window's frame loop runs on after this call has
    // given its stack back to the page.
    auto world = std::make_unique<engine::World>();
    ApplyCommonOptions(options.common, *world);
    StartGame(*world);
    if (Runner()) {
        PlayWindowOptions window = options.window;
        RenderedFrameTimes frameTimes(*world);
        if (options.benchmark) {
            // A frame limit also draws unpaced, each frame a fixed step of game time.
            if (window.frameLimit <= 0) {
                window.frameLimit = BenchmarkFrames;
            }
            window.frameCost = [&frameTimes](double wallSeconds, double processorSeconds) {
                frameTimes.Add(wallSeconds, processorSeconds);
            };
        }
        int status = Runner()(*world, window);
        world->Shutdown();
        if (options.benchmark) {
            std::cout << frameTimes.Report() << std::endl;
        }
        return status;
    }
    std::cout << "Timber Isles " << world->Get<engine::Platform>().Version()
              << ": this build has no desktop window; running the game headless for 10 seconds.\n";
    engine::HeadlessRunner(*world).RunFor(10.0f);
    world->Shutdown();
    return 0;
}

void SetDesktopRunner(DesktopRunner runner) {
    Runner() = std::move(runner);
}
const DesktopRunner& GetDesktopRunner() {
    return Runner();
}
