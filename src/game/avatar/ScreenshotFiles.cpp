/*
 * Picks a free file name and hands it to the writer the renderer installed in the world. The
 * writer must be set before a capture is asked for; until then WriteNextScreenshot logs an error
 * and touches no folder.
 */
#include "avatar/ScreenshotFiles.h"

#include <system_error>

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"

namespace {

// The writer a world's renderer installed, kept among the world's services.
struct InstalledWriter {
    ScreenshotWriter writer;
};

std::filesystem::path Numbered(const std::filesystem::path& folder, int number) {
    return folder / ("screenshot" + std::to_string(number) + ".png");
}

} // namespace

std::filesystem::path ScreenshotFolder(const std::filesystem::path& dataDirectory) {
    return dataDirectory / "Screenshots";
}

std::filesystem::path NextScreenshotPath(const std::filesystem::path& folder) {
    // Neither call throws: a folder that cannot be made shows up later, as the writer's own
    // failure.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    int number = 1;
    // Gaps are filled: with 1 and 3 on disk the result is 2. An error from exists counts as "not
    // there", which ends the loop.
    while (std::filesystem::exists(Numbered(folder, number), error)) {
        ++number;
    }
    return Numbered(folder, number);
}

std::filesystem::path NextScreenshotPath(engine::World& world) {
    return NextScreenshotPath(ScreenshotFolder(world.Get<engine::Platform>().DataDirectory()));
}

void SetScreenshotWriter(engine::World& world, ScreenshotWriter writer) {
    world.Get<InstalledWriter>().writer = std::move(writer);
}

bool WriteNextScreenshot(engine::World& world) {
    engine::Log& log = world.Get<engine::Log>();
    // An empty writer is refused as well, because calling an empty std::function throws.
    const InstalledWriter* installed = world.Find<InstalledWriter>();
    if (!installed || !installed->writer) {
        log.Error("Screenshot failed: no renderer to capture the frame");
        return false;
    }
    std::filesystem::path path = NextScreenshotPath(world);
    std::string error;
    if (!installed->writer(path, error)) {
        log.Error("Screenshot failed: " + error);
        return false;
    }
    log.Message("Screenshot saved: " + path.string());
    return true;
}
