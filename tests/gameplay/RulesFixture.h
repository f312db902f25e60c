#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "engine/sdk/AdNetwork.h"
#include "loop/GameContext.h"
#include "models/GamePlayerModel.h"
#include "world/ResourceKind.h"

// A game context in a world of its own whose models the test fills by hand. The context's own
// frame is switched off: the world's clock moves with AdvanceTo and the test executes the rule
// commands itself, so no other rule touches the models in between.
//
// The context is built in the constructor, so derived fixtures can hold commands as members.
class RulesFixture : public ::testing::Test {
protected:
    RulesFixture()
        : _dir(std::filesystem::temp_directory_path() / ("ti-rules-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(_dir);
        world.Get<engine::Platform>().SetDataDirectory(_dir);
        // The world's network loads its ads at once.
        world.Get<engine::sdk::AdNetwork>().Reset(engine::sdk::AdNetworkSettings::Immediate());
        context = &world.CreateObject("Game").AddComponent<GameContext>();
        context->SetEnabled(false);
    }

    // A few short frames let the network deliver its consent answer, initialise and load its ads,
    // for tests that expect an interstitial to be shown.
    void LoadAds() {
        for (int i = 0; i < 3; ++i) {
            world.Step(0.001f);
        }
    }

    void TearDown() override {
        world.Shutdown();
        std::filesystem::remove_all(_dir);
    }

    // One frame that ends at game time `time`.
    void AdvanceTo(float time) {
        world.Step(time - world.Time().time);
        ASSERT_FLOAT_EQ(context->Tick(), time);
    }

    GamePlayerModel& Player() { return *context->PlayerModel; }
    int Wood() { return Player().GetResource(ResourceKind::Wood).Amount.Value(); }
    int Coins() { return Player().GetResource(ResourceKind::Coins).Amount.Value(); }
    void SetWood(int amount) { Player().GetResource(ResourceKind::Wood).Amount = amount; }
    void SetCoins(int amount) { Player().GetResource(ResourceKind::Coins).Amount = amount; }

    // The player at the origin facing +z.
    void StandAtOriginFacingForward() {
        Player().Position = {0.0f, 0.0f, 0.0f};
        Player().Forward = {0.0f, 0.0f, 1.0f};
    }

    // Events reach the analytics provider, which logs each one by name.
    int EventCount(const std::string& name) { return log.Count("Flurry Log Event " + name); }

private:
    std::filesystem::path _dir;

protected:
    engine::World world;
    engine::LogCapture log{world.Get<engine::Log>()};
    GameContext* context = nullptr;
};
