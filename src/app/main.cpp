#include <CLI/CLI.hpp>
#include <exception>
#include <iostream>
#include <memory>

#include "app/AppOptions.h"
#include "app/DesktopHook.h"
#include "app/Subcommands.h"
#include "core/GameError.h"
#include "loop/GameIdentity.h"

#ifdef TIMBER_HAS_DESKTOP
#include "avatar/ScreenshotFiles.h"
#include "desktop/DesktopApp.h"

namespace {

int RunInWindow(engine::World& world, const PlayWindowOptions& options) {
    engine::DesktopOptions desktop;
    desktop.title = "Timber Isles";
    desktop.frameLimit = options.frameLimit;
    desktop.finalScreenshot = options.finalScreenshot;
    desktop.width = options.width;
    desktop.height = options.height;
    if (options.frameCost) {
        desktop.frameCost = [&options](const engine::FrameCost& cost) {
            options.frameCost(cost.wallSeconds, cost.processorSeconds);
        };
    }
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
    return app.Run();
}

} // namespace
#endif

int main(int argc, char** argv) {
    CLI::App app{"Timber Isles: chop, collect and build your way across a chain of islands.", "timber-isles"};
    app.set_version_flag("--version", GameIdentity().version, "Print the version and exit");
    app.require_subcommand(0, 1);

#ifdef TIMBER_HAS_DESKTOP
    SetDesktopRunner(RunInWindow);
#endif
    SubcommandRunner run;
    SubcommandRunner playByDefault = AddPlayCommand(app, run);
    AddSimulateCommand(app, run);
    AddConfigCommand(app, run);
    AddSaveCommand(app, run);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "timber-isles: " << e.what() << " (see --help)\n";
        return 2;
    }
    if (!run) {
        // No subcommand: play, as a double-click would.
        run = playByDefault;
    }
    try {
        return run();
    } catch (const UserError& e) {
        std::cerr << "timber-isles: " << e.what() << "\n";
        return 2;
    } catch (const GameError& e) {
        // The game's own fixed-message failures come from what it read: the scene or world
        // document, a save. Nothing was written over.
        std::cerr << "timber-isles: " << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "timber-isles: " << e.what() << "\n";
        return 1;
    }
}
