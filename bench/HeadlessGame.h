#pragma once

// The whole game on the shipped content (or another content folder), without a window, started as
// the executable starts it and run past its loading screen.

#include <filesystem>
#include <stdexcept>

#include "BenchDataDirectory.h"
#include "app/GameBootstrap.h"
#include "engine/audio/AudioMixer.h"
#include "engine/input/InputState.h"
#include "engine/scene/World.h"
#include "loop/GameContext.h"

class HeadlessGame {
public:
    static constexpr float FrameSeconds = 1.0f / 30.0f;
    // Past the loading screen, the first launch's device measurement and the HUD's opening.
    static constexpr float LoadingSeconds = 5.0f;

    // `withSound`: the clips are decoded as where a sound device is open, so the sounds can be mixed.
    explicit HeadlessGame(const std::filesystem::path& contentDirectory = TIMBER_SOURCE_CONTENT_DIR,
                          bool withSound = false)
        : _dataDirectory(contentDirectory) {
        _dataDirectory.Serve(_world);
        _world.Get<engine::AudioMixer>().HasOutput = withSound;
        // The same world every run: the rules' random choices repeat.
        GameContext::SetSeedOverride(_world, 20261223);
        StartGame(_world);
        RunFor(LoadingSeconds);
        _context = _world.FindObjectOfType<GameContext>();
        if (!_context) {
            throw std::runtime_error("the game scene did not load");
        }
    }
    ~HeadlessGame() { _world.Shutdown(); }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    engine::World& World() { return _world; }
    engine::InputState& Input() { return _world.Get<engine::InputState>(); }
    GameContext& Context() { return *_context; }

    void Frame() { _world.Step(FrameSeconds); }
    void RunFor(float seconds) {
        for (long frames = static_cast<long>(seconds / FrameSeconds + 0.5f); frames > 0; --frames) {
            Frame();
        }
    }

private:
    // Declared first: the world saves into it when it shuts down.
    BenchDataDirectory _dataDirectory;
    engine::World _world;
    GameContext* _context = nullptr;
};
