#include "app/CommandLine.h"
#include "app/DesktopHook.h"

#ifdef TIMBER_HAS_DESKTOP
#include <memory>

#include "app/AppOptions.h"
#include "avatar/ScreenshotFiles.h"
#include "desktop/DesktopApp.h"
#ifdef TIMBER_PAGE
#include "app/browser/PageState.h"
#endif

namespace {

int RunInWindow(engine::World& world, const PlayWindowOptions& options) {
    engine::DesktopOptions desktop;
    desktop.title = "Timber Isles";
    desktop.width = options.placement.width;
    desktop.height = options.placement.height;
    desktop.x = options.placement.x;
    desktop.y = options.placement.y;
    desktop.fullscreen = options.placement.fullscreen;
    desktop.beforeFrame = options.beforeFrame;
    desktop.onPlayerInput = options.onPlayerInput;
    desktop.stopRequested = options.stopRequested;
    desktop.frameLimit = options.frameLimit;
    desktop.mute = options.mute;
    desktop.finalScreenshot = options.finalScreenshot;
    desktop.frameCost = options.frameCost;
    // Developer screenshots (the screenshot key and the camera's commands) share one naming.
    desktop.nextScreenshotPath = [&world] {
        return NextScreenshotPath(world);
    };
    // Not on the stack: in the browser Run() hands the frame loop to the page and never returns.
    auto window = std::make_unique<engine::DesktopApp>(world, desktop);
    engine::DesktopApp& app = *window;
    std::string error;
    if (!app.Open(error)) {
        throw UserError(error +
                        " (is a display available? set DISPLAY, or use `timber-isles simulate` headless)");
    }
    // The camera's screenshot commands run inside the frame, before it is drawn: the window
    // writes the picture once the frame is on screen.
    SetScreenshotWriter(world, [&app](const std::filesystem::path& path, std::string&) {
        app.RequestScreenshot(path);
        return true;
    });
    struct WriterReset {
        engine::World& world;
        ~WriterReset() { SetScreenshotWriter(world, nullptr); }
    } resetWriter{world};
#ifdef TIMBER_PAGE
    ExposeGameToPage(world);
#endif
    return app.Run();
}

} // namespace
#endif

int main(int argc, char** argv) {
#ifdef TIMBER_HAS_DESKTOP
    SetDesktopRunner(RunInWindow);
#endif
    return RunCommandLine(argc, argv);
}
