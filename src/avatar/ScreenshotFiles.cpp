/*
 * Picks a free numbered file for a screenshot and has an installed writer capture the frame into
 * it. SetScreenshotWriter() must run before WriteNextScreenshot(), which otherwise logs an error
 * and returns false.
 */
#include "avatar/ScreenshotFiles.h"

#include <system_error>

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"

namespace {

// Created on first use and empty until a writer is set.
ScreenshotWriter& InstalledWriter() {
    static ScreenshotWriter writer;
    return writer;
}

std::filesystem::path Numbered(const std::filesystem::path& folder, int number) {
    return folder / ("screenshot" + std::to_string(number) + ".png");
}

} // namespace

std::filesystem::path ScreenshotFolder(const std::filesystem::path& dataDirectory) {
    // Folds the ".." by text alone, without touching the disk: game/Data gives game/Screenshots.
    return (dataDirectory / ".." / "Screenshots").lexically_normal();
}

std::filesystem::path NextScreenshotPath(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    int number = 1;
    // Takes the first gap, so with 1 and 3 present the result is 2. An error while checking counts
    // as absent and ends the search.
    while (std::filesystem::exists(Numbered(folder, number), error)) {
        ++number;
    }
    return Numbered(folder, number);
}

std::filesystem::path NextScreenshotPath() {
    return NextScreenshotPath(ScreenshotFolder(engine::Platform::Current().DataDirectory()));
}

void SetScreenshotWriter(ScreenshotWriter writer) {
    InstalledWriter() = std::move(writer);
}

bool WriteNextScreenshot() {
    if (!InstalledWriter()) {
        engine::Log::Error("Screenshot failed: no renderer to capture the frame");
        return false;
    }
    std::filesystem::path path = NextScreenshotPath();
    std::string error;
    if (!InstalledWriter()(path, error)) {
        engine::Log::Error("Screenshot failed: " + error);
        return false;
    }
    engine::Log::Message("Screenshot saved: " + path.string());
    return true;
}
