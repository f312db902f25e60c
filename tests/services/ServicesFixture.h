#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "engine/sdk/AdNetwork.h"
#include "loop/GameIdentity.h"
#include "services/CrossContext.h"

// A world of its own to hold the shared context, for every test: the game's identity, a fresh data
// directory and a stand-in ad network without load delays that answers the consent at once.
class ServicesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // A parameterised test's names hold slashes: keep the directory one level deep, so that
        // tearing down removes all of it.
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        std::replace(name.begin(), name.end(), '/', '-');
        _dir = std::filesystem::temp_directory_path() /
               ("ti-services-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(_dir);
        Platform().SetIdentity(GameIdentity());
        Platform().SetDataDirectory(_dir);
        WorldLog().SetEchoMessages(false);
        Network().Reset(engine::sdk::AdNetworkSettings::Immediate());
    }
    void TearDown() override {
        world.Shutdown();
        std::filesystem::remove_all(_dir);
    }

    engine::sdk::AdNetwork& Network() { return world.Get<engine::sdk::AdNetwork>(); }
    engine::Platform& Platform() { return world.Get<engine::Platform>(); }
    engine::Log& WorldLog() { return world.Get<engine::Log>(); }
    CrossContext& Shared() { return CrossContext::SharedInstance(world); }
    // Runs frames of 1/8 s, a step that adds up without rounding.
    void StepFor(float seconds) {
        const long frames = std::lround(seconds / FrameStep);
        for (long i = 0; i < frames; ++i) {
            world.Step(FrameStep);
        }
    }
    // Runs frames until the game time reaches `time`.
    void StepUntil(float time) { StepFor(time - world.Time().time); }
    std::vector<std::string> AnalyticsLines() const {
        std::ifstream file(_dir / "analytics.jsonl");
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    static constexpr float FrameStep = 0.125f;
    std::filesystem::path _dir;
    engine::World world;
};
