/*
 * Provides the common ground of the SDK tests: a fixture that owns a world with a private data
 * directory, and a listener that turns ad callbacks into text. `SetUp` prepares directory, log and
 * network in that order, after which a test changes settings with `Network().Reset` and moves time
 * with `AdvanceFor`. The listener does nothing until `ListenTo` registers it. From then on the
 * order of its notices is the order in which the network called it.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/ConsentManager.h"

// A world of its own for every test, whose ad network has no load delays, on a fresh data directory.
class SdkFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test's name keep test processes that run side by side out of each
        // other's files.
        _dir = std::filesystem::temp_directory_path() /
               ("ti-sdk-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        // Clears what an interrupted run with the same process id may have left, so that a test
        // never reads old preferences or events.
        std::filesystem::remove_all(_dir);
        world.Get<engine::Platform>().SetDataDirectory(_dir);
        world.Get<engine::Log>().SetEchoMessages(false);
        Network().Reset(engine::sdk::AdNetworkSettings::Immediate());
    }
    // Runs while the world is still alive, since the fixture's members are destroyed only after
    // `TearDown`.
    void TearDown() override { std::filesystem::remove_all(_dir); }

    engine::sdk::AdNetwork& Network() { return world.Get<engine::sdk::AdNetwork>(); }
    engine::sdk::ConsentManager& Consents() { return world.Get<engine::sdk::ConsentManager>(); }
    engine::Platform& Platform() { return world.Get<engine::Platform>(); }
    // Advances the network in frames of 1/8 s, a step that adds up without rounding.
    void AdvanceFor(float seconds) {
        // Rounds to the nearest whole frame: 0.5 s gives 4 frames, while 0.3 s gives 2.4 and so
        // only 2. Use multiples of 0.125 where the exact time matters.
        const long frames = std::lround(seconds / FrameStep);
        for (long i = 0; i < frames; ++i) {
            Network().Advance(FrameStep);
        }
    }
    static constexpr float FrameStep = 0.125f;

    engine::World world;
    std::filesystem::path _dir;
};

// The network's notifications as text, in arrival order.
class RecordingAdListener : public engine::sdk::IBannerAdListener,
                            public engine::sdk::IInterstitialAdListener,
                            public engine::sdk::IRewardedVideoAdListener {
public:
    std::vector<std::string> notices;

    // The height becomes part of the text, as in "BannerLoaded 50", while the flag is dropped.
    void OnBannerLoaded(int height, bool) override {
        notices.push_back("BannerLoaded " + std::to_string(height));
    }
    void OnBannerFailedToLoad() override { notices.push_back("BannerFailedToLoad"); }
    void OnBannerShown() override { notices.push_back("BannerShown"); }
    void OnBannerClicked() override { notices.push_back("BannerClicked"); }
    void OnBannerExpired() override { notices.push_back("BannerExpired"); }
    void OnInterstitialLoaded(bool) override { notices.push_back("InterstitialLoaded"); }
    void OnInterstitialFailedToLoad() override { notices.push_back("InterstitialFailedToLoad"); }
    void OnInterstitialShowFailed() override { notices.push_back("InterstitialShowFailed"); }
    void OnInterstitialShown() override { notices.push_back("InterstitialShown"); }
    void OnInterstitialClosed() override { notices.push_back("InterstitialClosed"); }
    void OnInterstitialClicked() override { notices.push_back("InterstitialClicked"); }
    void OnInterstitialExpired() override { notices.push_back("InterstitialExpired"); }
    void OnRewardedVideoLoaded(bool) override { notices.push_back("RewardedVideoLoaded"); }
    void OnRewardedVideoFailedToLoad() override { notices.push_back("RewardedVideoFailedToLoad"); }
    void OnRewardedVideoShowFailed() override { notices.push_back("RewardedVideoShowFailed"); }
    void OnRewardedVideoShown() override { notices.push_back("RewardedVideoShown"); }
    // Neither the number nor the text passed along is recorded, so a test that needs them must
    // listen for itself.
    void OnRewardedVideoFinished(double, std::string_view) override {
        notices.push_back("RewardedVideoFinished");
    }
    // Whether the video was watched to its end is part of the text, so the two outcomes count as
    // different notices.
    void OnRewardedVideoClosed(bool finished) override {
        notices.push_back(finished ? "RewardedVideoClosed finished" : "RewardedVideoClosed early");
    }
    void OnRewardedVideoExpired() override { notices.push_back("RewardedVideoExpired"); }
    void OnRewardedVideoClicked() override { notices.push_back("RewardedVideoClicked"); }

    // The network receives this object's address, so the listener has to stay alive for as long as
    // the network may call it.
    void ListenTo(engine::sdk::AdNetwork& network) {
        network.SetBannerCallbacks(this);
        network.SetInterstitialCallbacks(this);
        network.SetRewardedVideoCallbacks(this);
    }
    // Compares whole texts and adds 1 for each match. "BannerLoaded" alone therefore does not
    // count "BannerLoaded 50".
    int Count(const std::string& notice) const {
        int count = 0;
        for (const std::string& n : notices) {
            count += n == notice;
        }
        return count;
    }
};
