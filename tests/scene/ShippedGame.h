/*
 * Starts and stops the complete game for the tests built on this fixture: SetUp points the
 * platform at its directories, loads the game scene and finds the context that the tests work
 * through.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "assembly/GameSceneLoader.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "loop/GameContext.h"

// The game as it ships: the scene document and the world document from content/, a fresh data
// directory of its own, headless frames of 1/30 s.
class ShippedGame : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's data.
        _data = std::filesystem::temp_directory_path() / ("ti-shipped-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_data);
        world.Get<engine::Platform>().SetDataDirectory(_data);
        const char* content = std::getenv("TIMBER_TEST_CONTENT_DIR");
        world.Get<engine::Platform>().SetContentDirectory(content ? content : TIMBER_SOURCE_CONTENT_DIR);
        GameSceneLoader::RegisterScenes(world);
        world.LoadScene(GameSceneLoader::GameSceneName);
        context = world.FindObjectOfType<GameContext>();
    }
    void TearDown() override {
        world.Shutdown();
        std::filesystem::remove_all(_data);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world.Step(1.0f / 30);
        }
    }

    std::filesystem::path _data;
    engine::World world;
    // Declared after world because it is built from that world's log; this order also destroys it
    // first.
    engine::LogCapture log{world.Get<engine::Log>()};
    GameContext* context = nullptr;
};
