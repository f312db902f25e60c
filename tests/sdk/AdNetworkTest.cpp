/*
 * Checks the simulated ad network: how ads load, fail, show, close, expire and load again, and
 * what a listener is told on the way. A test starts the network with its settings, moves time on
 * in frame steps and compares the recorded notices, in order, with the expected ones. Calls such
 * as Show change the network's state at once, but their notices are delivered only when it
 * advances, so a frame has to pass before they are read. Most tests advance the network directly;
 * one leaves that to a dispatcher in the world.
 */
#include <gtest/gtest.h>

#include <string>

#include "SdkFixture.h"
#include "engine/scene/World.h"
#include "engine/sdk/SdkDispatcher.h"

using engine::sdk::AdNetworkSettings;
using engine::sdk::AdPolicy;
namespace AdType = engine::sdk::AdType;
using Strings = std::vector<std::string>;

namespace {

// Initialize accepts a key of this form and refuses "NOT-A-KEY", as the test for invalid keys
// shows.
const std::string TestKey(48, 'a');
// The types are bit flags, so one argument can register several of them.
constexpr int AllTypes = AdType::Interstitial | AdType::Banner | AdType::RewardedVideo;

class AdNetworkTest : public SdkFixture {
protected:
    // The listener is attached after the reset and before Initialize, so it is in place for the
    // first notice of the new run.
    void Start(AdNetworkSettings settings) {
        Network().Reset(settings);
        listener.ListenTo(Network());
        Network().Initialize(TestKey, AllTypes, false);
    }
    // Loads every type in one frame and drops the load notices, so a test sees only what follows.
    // That needs settings without a load delay, as in Immediate(); with a longer one nothing would
    // be loaded yet.
    void StartLoaded(AdNetworkSettings settings = AdNetworkSettings::Immediate()) {
        Start(settings);
        Network().Advance(FrameStep);
        listener.notices.clear();
    }

    RecordingAdListener listener;
};

TEST_F(AdNetworkTest, AdsLoadAfterTheDelayAndTheNotificationsWaitForTheFrame) {
    AdNetworkSettings settings = AdNetworkSettings::Immediate();
    settings.loadDelay = 2.0f;
    Start(settings);
    EXPECT_FALSE(Network().IsLoaded(AdType::Interstitial));

    // The times are multiples of 1/8, which a float holds exactly, so 1.875 + 0.125 reaches the
    // delay of 2 s without a rounding error.
    AdvanceFor(1.875f);
    EXPECT_FALSE(Network().IsLoaded(AdType::RewardedVideo));
    EXPECT_TRUE(listener.notices.empty());

    AdvanceFor(0.125f);
    EXPECT_TRUE(Network().IsLoaded(AdType::Interstitial));
    EXPECT_TRUE(Network().IsLoaded(AdType::Banner));
    EXPECT_TRUE(Network().IsLoaded(AdType::RewardedVideo));
    EXPECT_EQ(listener.notices, (Strings{"InterstitialLoaded", "BannerLoaded 50", "RewardedVideoLoaded"}));
}

TEST_F(AdNetworkTest, BeforeInitialisationNothingIsLoadedShownOrTold) {
    listener.ListenTo(Network());
    EXPECT_FALSE(Network().IsLoaded(AdType::Interstitial));
    EXPECT_FALSE(Network().CanShow(AdType::RewardedVideo));
    EXPECT_FALSE(Network().Show(AdType::Interstitial));
    EXPECT_FALSE(Network().Show(AdType::BannerBottom));
    // Time alone starts no load: without Initialize, five seconds bring neither an ad nor a
    // notice.
    AdvanceFor(5.0f);
    EXPECT_TRUE(listener.notices.empty());
    EXPECT_EQ(Network().Requests(AdType::Interstitial).show, 1) << "the request still reached the network";
}

TEST_F(AdNetworkTest, AnInvalidKeyLeavesTheNetworkUninitialised) {
    // The capture has to exist before Initialize, or the error would be logged before anything
    // records it.
    engine::LogCapture log(world.Get<engine::Log>());
    Network().Initialize("NOT-A-KEY", AllTypes, true);
    AdvanceFor(1.0f);
    EXPECT_FALSE(Network().LastInitialization().initialized);
    EXPECT_FALSE(Network().IsLoaded(AdType::Interstitial));
    // Asserted, not just expected, because the next line reads the first log entry and must not
    // run on an empty list.
    ASSERT_EQ(log.ErrorCount(), 1);
    EXPECT_EQ(log.Lines()[0].text.find("NOT-A-KEY"), std::string::npos) << "keys are never logged";
}

TEST_F(AdNetworkTest, OnlyRegisteredTypesLoad) {
    Network().Reset(AdNetworkSettings::Immediate());
    Network().Initialize(TestKey, AdType::Interstitial, false);
    AdvanceFor(1.0f);
    EXPECT_TRUE(Network().IsLoaded(AdType::Interstitial));
    EXPECT_FALSE(Network().IsLoaded(AdType::RewardedVideo));
    EXPECT_FALSE(Network().CanShow(AdType::Banner));
}

TEST_F(AdNetworkTest, WithoutFillLoadsFailAndAreRetried) {
    AdNetworkSettings settings = AdNetworkSettings::Immediate();
    settings.policy = AdPolicy::None;
    settings.retryDelay = 1.0f;
    Start(settings);
    // The tries fall at 0.125, 1.125 and 2.125 s, so this span holds exactly three failures.
    AdvanceFor(2.125f);
    EXPECT_FALSE(Network().IsLoaded(AdType::Interstitial));
    EXPECT_EQ(listener.Count("InterstitialFailedToLoad"), 3) << "on the first frame, 1 s and 2 s later";

    Network().SetPolicy(AdPolicy::Watch);
    // The retry due at 3.125 s falls at the end of this second and already uses the new policy.
    AdvanceFor(1.0f);
    EXPECT_TRUE(Network().IsLoaded(AdType::Interstitial)) << "the next retry fills";
}

TEST_F(AdNetworkTest, AFillRateBetweenZeroAndOneFillsSomeLoads) {
    AdNetworkSettings settings = AdNetworkSettings::Immediate();
    settings.fillRate = 0.5;
    settings.retryDelay = 0.125f;
    // Lets the loop close an ad in the very frame that shows it; otherwise it would stay on screen
    // and hold up the next load.
    settings.interstitialClosableAfter = 0.0f;
    Start(settings);
    int filled = 0;
    for (int i = 0; i < 400; ++i) {
        Network().Advance(FrameStep);
        if (Network().IsLoaded(AdType::Interstitial)) {
            ++filled;
            // Showing uses the ad up and so makes the network load again. Without this the first
            // fill would end the tries.
            Network().Show(AdType::Interstitial);
            Network().CloseFullScreenAd();
        }
    }
    // The bounds are far below an even split of the 400 frames, so the test does not hang on one
    // sequence of random numbers.
    EXPECT_GT(listener.Count("InterstitialFailedToLoad"), 20);
    EXPECT_GT(listener.Count("InterstitialLoaded"), 20);
}

TEST_F(AdNetworkTest, AnInterstitialStaysOnScreenForItsTimeThenReloads) {
    AdNetworkSettings settings = AdNetworkSettings::Immediate();
    settings.loadDelay = 1.0f;
    Start(settings);
    AdvanceFor(1.0f);
    listener.notices.clear();

    ASSERT_TRUE(Network().Show(AdType::Interstitial));
    EXPECT_EQ(Network().Screen().fullScreenType, AdType::Interstitial);
    EXPECT_FALSE(Network().IsLoaded(AdType::Interstitial)) << "a shown ad is used up";
    EXPECT_FALSE(Network().CanShow(AdType::RewardedVideo)) << "one full-screen ad at a time";

    // 4.875 of the 5 s on screen are over, which leaves the 0.125 checked below; the next step
    // closes the ad without a call from the player.
    AdvanceFor(4.875f);
    EXPECT_EQ(Network().Screen().fullScreenType, AdType::Interstitial);
    EXPECT_FLOAT_EQ(Network().Screen().TimeLeft(), 0.125f);
    AdvanceFor(0.125f);
    EXPECT_EQ(Network().Screen().fullScreenType, 0);
    EXPECT_EQ(listener.notices, (Strings{"InterstitialShown", "InterstitialClosed"}));

    AdvanceFor(1.0f);
    EXPECT_TRUE(Network().IsLoaded(AdType::Interstitial)) << "reloaded after the show";
}

TEST_F(AdNetworkTest, ShowingWhatIsNotLoadedFailsAndSaysSo) {
    AdNetworkSettings settings = AdNetworkSettings::Immediate();
    // Longer than the single frame advanced below, so no load notice mixes with the two failures.
    settings.loadDelay = 5.0f;
    Start(settings);
    EXPECT_FALSE(Network().Show(AdType::Interstitial));
    EXPECT_FALSE(Network().Show(AdType::RewardedVideo));
    Network().Advance(FrameStep);
    EXPECT_EQ(listener.notices, (Strings{"InterstitialShowFailed", "RewardedVideoShowFailed"}));
    EXPECT_EQ(Network().Screen().fullScreenType, 0);
}

TEST_F(AdNetworkTest, ARewardedVideoWatchedToItsEndFinishesThenCloses) {
    StartLoaded();
    ASSERT_TRUE(Network().Show(AdType::RewardedVideo));
    // The call is ignored and leaves no notice, so the list at the end holds only the three steps
    // of a full viewing.
    Network().CloseFullScreenAd();
    EXPECT_EQ(Network().Screen().fullScreenType, AdType::RewardedVideo)
        << "not closable in its first seconds";

    AdvanceFor(15.0f);
    EXPECT_EQ(Network().Screen().fullScreenType, 0);
    EXPECT_EQ(listener.notices,
              (Strings{"RewardedVideoShown", "RewardedVideoFinished", "RewardedVideoClosed finished"}));
}

TEST_F(AdNetworkTest, APlayerMayCloseARewardedVideoEarly) {
    StartLoaded();
    ASSERT_TRUE(Network().Show(AdType::RewardedVideo));
    // The video can be closed from 5 s on. It is not over yet, so the close is reported as early
    // and no finish comes before it.
    AdvanceFor(5.0f);
    EXPECT_TRUE(Network().Screen().canClose);
    Network().Click();
    Network().CloseFullScreenAd();
    // One frame delivers the click, the close and the new load together, in the order they
    // happened.
    Network().Advance(FrameStep);
    EXPECT_EQ(listener.notices, (Strings{"RewardedVideoShown", "RewardedVideoClicked",
                                         "RewardedVideoClosed early", "RewardedVideoLoaded"}))
        << "a closed video reloads (here without delay)";
}

TEST_F(AdNetworkTest, TheSkipPolicyClosesEveryVideoAsSoonAsItCan) {
    AdNetworkSettings settings = AdNetworkSettings::Immediate();
    settings.policy = AdPolicy::Skip;
    StartLoaded(settings);
    ASSERT_TRUE(Network().Show(AdType::RewardedVideo));
    // One step short of the 5 s after which a video can be closed, so the policy still has to
    // wait.
    AdvanceFor(4.875f);
    EXPECT_EQ(Network().Screen().fullScreenType, AdType::RewardedVideo);
    AdvanceFor(0.125f);
    EXPECT_EQ(Network().Screen().fullScreenType, 0);
    EXPECT_EQ(listener.notices, (Strings{"RewardedVideoShown", "RewardedVideoClosed early"}));
}

TEST_F(AdNetworkTest, ABannerAskedForBeforeItLoadsAppearsOnceLoadedAndHides) {
    AdNetworkSettings settings = AdNetworkSettings::Immediate();
    settings.loadDelay = 1.0f;
    Start(settings);
    // A banner can be asked for before it is loaded, unlike the full-screen types. Show keeps the
    // request and returns true, while position 0 says that nothing is on screen yet.
    EXPECT_TRUE(Network().CanShow(AdType::Banner));
    EXPECT_TRUE(Network().Show(AdType::BannerBottom));
    EXPECT_EQ(Network().Screen().bannerPosition, 0);

    AdvanceFor(1.0f);
    EXPECT_EQ(Network().Screen().bannerPosition, AdType::BannerBottom);
    EXPECT_EQ(listener.notices,
              (Strings{"InterstitialLoaded", "BannerLoaded 50", "RewardedVideoLoaded", "BannerShown"}));

    // A second Show moves the visible banner without a Hide in between. Hide then takes the plain
    // banner type, whatever the position.
    Network().Show(AdType::BannerTop);
    EXPECT_EQ(Network().Screen().bannerPosition, AdType::BannerTop);
    Network().Hide(AdType::Banner);
    EXPECT_EQ(Network().Screen().bannerPosition, 0);
}

TEST_F(AdNetworkTest, LoadedAdsExpireWhenNotShownInTime) {
    AdNetworkSettings settings = AdNetworkSettings::Immediate();
    settings.expiryTime = 3.0f;
    settings.loadDelay = 1.0f;
    Start(settings);
    AdvanceFor(1.0f);
    // Loaded at 1 s and unused for 3 s, the ad expires at 4 s. The load that follows takes the
    // delay of 1 s again, so it is back at 5 s.
    AdvanceFor(3.0f);
    EXPECT_FALSE(Network().IsLoaded(AdType::RewardedVideo));
    EXPECT_EQ(listener.Count("RewardedVideoExpired"), 1);
    AdvanceFor(1.0f);
    EXPECT_TRUE(Network().IsLoaded(AdType::RewardedVideo)) << "an expired ad loads again";
}

TEST_F(AdNetworkTest, AListenerRemovedBeforeDeliveryHearsNothing) {
    Start(AdNetworkSettings::Immediate());
    // The ads have not been advanced yet. Passing null takes away only the interstitial callbacks,
    // so the rewarded video is still reported.
    Network().SetInterstitialCallbacks(nullptr);
    Network().Advance(FrameStep);
    EXPECT_EQ(listener.Count("InterstitialLoaded"), 0);
    EXPECT_EQ(listener.Count("RewardedVideoLoaded"), 1);
}

TEST_F(AdNetworkTest, TheDispatcherAdvancesTheNetworkWithTheWorldsFrames) {
    AdNetworkSettings settings = AdNetworkSettings::Immediate();
    settings.loadDelay = 1.0f;
    Start(settings);
    // From here on world.Step moves the network through this component; the test no longer
    // advances it itself.
    world.CreateObject("Sdk").AddComponent<engine::sdk::SdkDispatcher>();
    // Seven frames stay short of the 1 s delay and the eighth reaches it. The notice arrives in
    // that same frame.
    for (int frame = 0; frame < 7; ++frame) {
        world.Step(FrameStep);
    }
    EXPECT_FALSE(Network().IsLoaded(AdType::Interstitial));
    world.Step(FrameStep);
    EXPECT_TRUE(Network().IsLoaded(AdType::Interstitial));
    EXPECT_EQ(listener.Count("InterstitialLoaded"), 1);
}

TEST(AdPolicyTest, ParsesTheThreeNamesAndNothingElse) {
    struct Case {
        const char* text;
        std::optional<AdPolicy> policy;
    };
    // The match is exact: a capital letter, an empty text and an unknown word all give no policy.
    for (const Case& c :
         {Case{"watch", AdPolicy::Watch}, Case{"skip", AdPolicy::Skip}, Case{"none", AdPolicy::None},
          Case{"Watch", std::nullopt}, Case{"", std::nullopt}, Case{"nofill", std::nullopt}}) {
        EXPECT_EQ(engine::sdk::ParseAdPolicy(c.text), c.policy) << c.text;
        // Only accepted texts have a policy to turn back into a name, and that name must be the
        // text it was parsed from.
        if (c.policy) {
            EXPECT_EQ(engine::sdk::AdPolicyName(*c.policy), c.text);
        }
    }
}

} // namespace
