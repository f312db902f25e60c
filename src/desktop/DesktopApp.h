#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/FrameCost.h"

namespace engine {

class World;

// What the renderer drew of the scene in the last frame: its shadow-map passes and the models
// that cast into them.
struct SceneFrameStats {
    int shadowPasses = 0;
    int shadowCasters = 0;
};

struct DesktopOptions {
    // The window title; the game names itself.
    std::string title;
    int width = 1280;
    int height = 720;
    // None: centred.
    std::optional<int> x;
    std::optional<int> y;
    bool fullscreen = false;
    // Run before each step of the world (the watch mode's bot plays here).
    std::function<void()> beforeFrame;
    // Told when the person at the machine presses a key, a mouse button, the screen or a gamepad
    // button.
    std::function<void()> onPlayerInput;
    // Asked before each frame: true ends the loop as closing the window does.
    std::function<bool()> stopRequested;
    // Without sound (no device is opened).
    bool mute = false;
    // For tests and recordings: stop after this many frames (0: run until the window closes) and
    // write the last frame to `finalScreenshot` when set.
    long frameLimit = 0;
    std::filesystem::path finalScreenshot;
    // A recording with a frame limit runs as fast as it can, unless this paces it to the world's
    // frame rate as a player would see it (its steps stay fixed).
    bool paceRecording = false;
    // Where the screenshot key writes its next picture.
    std::function<std::filesystem::path()> nextScreenshotPath;
    // Told what every frame cost; when set, each frame waits for the GL to finish drawing, so the
    // cost includes the picture and not only the commands queued for it.
    std::function<void(const FrameCost&)> frameCost;
};

// The desktop backend: an SDL2 window with an OpenGL 3.3 core context, input from mouse,
// keyboard, touch and gamepads, the scene and the panels drawn every frame, and the frame loop
// paced to the world's target frame rate with the measured frame time as the step.
class DesktopApp {
public:
    DesktopApp(World& world, DesktopOptions options);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // Opens the window; false (with the reason) when there is no display or no OpenGL 3.3.
    bool Open(std::string& error);
    // Runs frames until the window is closed (or the frame limit is reached); returns 0.
    int Run();
    // Writes the next drawn frame to `path` as a PNG (a frame can only be read once it is drawn).
    void RequestScreenshot(std::filesystem::path path);

    // The sound device's clock: stereo frames mixed so far, and frames a second (0 without sound).
    std::uint64_t AudioFramesMixed() const;
    // The stereo frame the sound device is playing now (see SdlAudioOutput::PlayingFrame).
    std::uint64_t AudioPlayingFrame() const;
    int AudioRate() const;
    SceneFrameStats LastSceneFrame() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace engine
