#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace engine {
class World;
}

// Where developer screenshots go and what they are called. The pixels come from the renderer:
// the desktop backend that draws a world installs a writer in it that captures the frame as a PNG.

// The folder "Screenshots" in the data directory: the game keeps to its own folder (with
// --data-dir, to the folder named).
std::filesystem::path ScreenshotFolder(const std::filesystem::path& dataDirectory);

// "screenshot1.png" in `folder`, or when that exists the first free "screenshotN.png" counting up
// from 2. Creates the folder when it is missing.
std::filesystem::path NextScreenshotPath(const std::filesystem::path& folder);
// The same in the screenshot folder of the world's data directory.
std::filesystem::path NextScreenshotPath(engine::World& world);

// Writes the current frame as a PNG to the path; false with the reason when it cannot.
using ScreenshotWriter = std::function<bool(const std::filesystem::path& path, std::string& error)>;
void SetScreenshotWriter(engine::World& world, ScreenshotWriter writer);

// Writes the world's current frame to the next free screenshot name and logs where it went (or
// why not). False when no writer is installed (headless) or the writer failed.
bool WriteNextScreenshot(engine::World& world);
