/*
 * Runs the game's ad service from its consent request to its loaded and shown ads, with the
 * network advanced frame by frame. `Start` resets the network, builds the service and begins its
 * initialisation, which completes only in later frames, after the consent question has been
 * settled or has failed. The tests then compare three views of the same run: the service's own
 * answers, the network's counters and screen, and the log lines. Preferences belong to the world
 * and not to the service, so they carry a consent answer from one `Start` to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "engine/sdk/ConsentManager.h"
#include "services/AdsManager.h"

namespace {

using engine::sdk::AdNetworkSettings;
namespace AdType = engine::sdk::AdType;

// Keeps a list and not just the last result, so a second notification would be noticed. A success
// without an error text reads "ok ''".
struct InitializationWitness {
    std::vector<std::string> calls;
    void OnInitialized(bool success, std::string_view error) {
        calls.push_back(std::string(success ? "ok" : "failed") + " '" + std::string(error) + "'");
    }
};

// The game's ad service on its own, against the stand-in network advanced by hand.
class AdsServiceTest : public ServicesFixture {
protected:
    // The order matters: the network is reset before the service is built on it, and the callback
    // is registered before `Init`, so no result can be missed. On a second call the earlier
    // service lives until the new one has been built and takes its place, while the recorded calls
    // carry on.
    void Start(AdNetworkSettings settings) {
        Network().Reset(settings);
        ads = std::make_unique<AdsManager>(world);
        ads->SubscribeOnInitialized(
            IAdsManager::InitializedCallback::Bind<&InitializationWitness::OnInitialized>(&initialization));
        ads->Init();
    }
    // Moves only the network, in steps of the fixture's frame length. The count is rounded to
    // whole frames, so 30 s means 240 steps of 0.125 s.
    void Advance(float seconds) {
        for (long i = 0; i < std::lround(seconds / FrameStep); ++i) {
            Network().Advance(FrameStep);
        }
    }
    // The service was built on the world, so it is released before the base fixture takes down
    // what it set up.
    void TearDown() override {
        ads.reset();
        ServicesFixture::TearDown();
    }

    InitializationWitness initialization;
    std::unique_ptr<AdsManager> ads;
};

// One way through the consent flow: the first four values after the name configure the network,
// the last three are what must come of it. An empty answer would leave the dialog open.
struct ConsentCase {
    const char* name;
    bool required;
    bool updateFails;
    bool formFails;
    std::optional<bool> answer;
    bool expectDialog;
    bool expectConsentObject;
    bool expectConsentGiven;
};

class ConsentPathTest : public AdsServiceTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentPathTest, EveryPathEndsInOneInitialisation) {
    const ConsentCase& c = GetParam();
    AdNetworkSettings settings = AdNetworkSettings::Immediate();
    settings.consentRequired = c.required;
    settings.consentUpdateFails = c.updateFails;
    settings.consentFormFails = c.formFails;
    settings.autoConsentAnswer = c.answer;
    Start(settings);
    // Nothing is finished inside `Init`. The result needs at least one frame.
    EXPECT_FALSE(ads->IsInitialized());

    bool dialogSeen = false;
    for (int frame = 0; frame < 8; ++frame) {
        Network().Advance(FrameStep);
        // The dialog can open and be answered automatically between two looks, so a single
        // sighting after any of the eight frames is remembered.
        dialogSeen = dialogSeen || Network().Screen().consentDialogShown;
    }
    EXPECT_EQ(dialogSeen, c.expectDialog);
    EXPECT_TRUE(ads->IsInitialized());
    // Failed consent steps also end in this one successful call: the ad service starts without a
    // consent object and does not stay uninitialised.
    EXPECT_EQ(initialization.calls, (std::vector<std::string>{"ok ''"}));
    const auto& init = Network().LastInitialization();
    EXPECT_TRUE(init.initialized);
    EXPECT_EQ(init.adTypes, 135);
    EXPECT_EQ(init.withConsentObject, c.expectConsentObject);
    EXPECT_EQ(init.consentGiven, c.expectConsentGiven);
    EXPECT_TRUE(Network().UsesSafeArea());
    EXPECT_FALSE(Network().ChecksLocationPermission());
    EXPECT_NE(Network().RewardedVideoCallbacks(), nullptr);
}

// The values follow the order of the struct's fields. In "NotRequired" the automatic answer is
// yes, yet consent is expected to be false, because no dialog appears to collect it. In the two
// failing cases there is no consent object either. The names become part of the test names, for
// which GoogleTest accepts only letters and digits, without repeats.
INSTANTIATE_TEST_SUITE_P(
    Paths, ConsentPathTest,
    ::testing::Values(ConsentCase{"NotRequired", false, false, false, true, false, true, false},
                      ConsentCase{"Accepted", true, false, false, true, true, true, true},
                      ConsentCase{"Refused", true, false, false, false, true, true, false},
                      ConsentCase{"UpdateFails", true, true, false, true, false, false, false},
                      ConsentCase{"FormFails", true, false, true, true, false, false, false}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(AdsServiceTest, TheSdkStartsOnlyOnceThePlayerHasAnswered) {
    AdNetworkSettings settings = AdNetworkSettings::Immediate();
    settings.consentRequired = true;
    settings.autoConsentAnswer.reset();
    Start(settings);
    // A long wait of 240 frames shows that the service does not give up on the player and start
    // without an answer.
    Advance(30.0f);
    EXPECT_TRUE(Network().Screen().consentDialogShown);
    EXPECT_FALSE(ads->IsInitialized());
    EXPECT_FALSE(Network().LastInitialization().initialized);

    Network().AnswerConsentDialog(true);
    // One frame is enough to close the dialog, pass on the answer and initialise.
    Advance(FrameStep);
    EXPECT_TRUE(ads->IsInitialized());
    EXPECT_TRUE(Network().LastInitialization().consentGiven);
}

TEST_F(AdsServiceTest, TheAnswerIsRememberedSoTheNextLaunchAsksNoMore) {
    AdNetworkSettings settings = AdNetworkSettings::Immediate();
    settings.consentRequired = true;
    settings.autoConsentAnswer = true;
    Start(settings);
    Advance(1.0f);
    ASSERT_TRUE(ads->IsInitialized());

    settings.autoConsentAnswer.reset(); // nobody would answer a second dialog
    // Resets the network and builds a new service in the same world, so what remains of the first
    // run is the stored answer.
    Start(settings);
    Advance(FrameStep);
    EXPECT_FALSE(Network().Screen().consentDialogShown);
    EXPECT_TRUE(ads->IsInitialized());
    EXPECT_TRUE(Network().LastInitialization().consentGiven);
}

TEST_F(AdsServiceTest, QueriesBeforeInitialisationReachTheSdkUnchanged) {
    Start(AdNetworkSettings::Immediate());
    // No frame has run since `Start`, so the SDK is not initialised yet. The service still
    // forwards these calls, and the counters below stand at one for each and not at zero.
    EXPECT_FALSE(ads->IsInterstitialLoaded());
    EXPECT_FALSE(ads->CanShowInterstitial());
    EXPECT_FALSE(ads->IsRewardedVideoLoaded());
    EXPECT_FALSE(ads->CanShowRewardedVideo());
    EXPECT_FALSE(ads->CanShowBanner());
    ads->ShowInterstitial();
    ads->ShowRewardedVideo();
    EXPECT_EQ(Network().Requests(AdType::Interstitial).isLoaded, 1);
    EXPECT_EQ(Network().Requests(AdType::Interstitial).canShow, 1);
    EXPECT_EQ(Network().Requests(AdType::Interstitial).show, 1);
    EXPECT_EQ(Network().Requests(AdType::RewardedVideo).show, 1);
    EXPECT_EQ(Network().Requests(AdType::Banner).canShow, 1);
}

TEST_F(AdsServiceTest, CanShowBannerIsFalseOnceABottomBannerWasShown) {
    engine::LogCapture log(WorldLog());
    Start(AdNetworkSettings::Immediate());
    Advance(1.0f);
    ASSERT_TRUE(ads->IsBannerLoaded());
    EXPECT_TRUE(ads->CanShowBanner());

    ads->ShowBottomBanner();
    Advance(FrameStep);
    EXPECT_EQ(Network().Screen().bannerPosition, AdType::BannerBottom);
    EXPECT_TRUE(ads->IsBannerLoaded()) << "another banner is ready";
    // The refusal comes from the banner already shown and not from a lack of ads, since the line
    // above finds another one loaded.
    EXPECT_FALSE(ads->CanShowBanner());
    EXPECT_EQ(log.Count("Appodeal Banner Loaded"), 1);
    EXPECT_EQ(log.Count("Appodeal Banner Shown"), 1);
}

TEST_F(AdsServiceTest, ATopBannerAlsoCountsAsShown) {
    Start(AdNetworkSettings::Immediate());
    Advance(1.0f);
    ads->ShowTopBanner();
    // Checked without advancing a frame: the position is set within the call itself.
    EXPECT_EQ(Network().Screen().bannerPosition, AdType::BannerTop);
    EXPECT_FALSE(ads->CanShowBanner());
}

TEST_F(AdsServiceTest, EveryNotificationWritesItsLine) {
    engine::LogCapture log(WorldLog());
    AdNetworkSettings settings = AdNetworkSettings::Immediate();
    // Starts with no fill, so the first loads fail and the two early show calls produce their
    // failure lines. After the switch to `Watch` the same ad types go through loading, showing,
    // clicking and closing.
    settings.policy = engine::sdk::AdPolicy::None;
    settings.expiryTime = 3.0f;
    settings.retryDelay = 1.0f;
    Start(settings);
    Advance(2 * FrameStep); // consent, then the first loads fail
    ads->ShowInterstitial();
    ads->ShowRewardedVideo();
    Network().SetPolicy(engine::sdk::AdPolicy::Watch);
    // Equals the retry delay of 1 s, so the failed loads are tried again and now succeed.
    Advance(1.0f);
    ads->ShowBottomBanner();
    Advance(FrameStep);
    Network().Click();
    ads->ShowInterstitial();
    Advance(FrameStep);
    Network().Click();
    // Five seconds exceed the expiry time of 3 s, so the unused rewarded video runs out. The show
    // that follows uses one loaded after it.
    Advance(5.0f); // closes; the rewarded video expires meanwhile
    ads->ShowRewardedVideo();
    Advance(FrameStep);
    Network().Click();
    Advance(15.0f);

    for (const char* line :
         {"Appodeal Banner Loaded", "Appodeal Banner Failed To Load", "Appodeal Banner Shown",
          "Appodeal Banner Clicked", "Appodeal onInterstitialLoaded", "Appodeal onInterstitialFailedToLoad",
          "Appodeal onInterstitialShowFailed", "Appodeal onInterstitialShown",
          "Appodeal onInterstitialClosed", "Appodeal onInterstitialClicked", "Appodeal onRewardedVideoLoaded",
          "Appodeal onRewardedVideoFailedToLoad", "Appodeal onRewardedVideoShowFailed",
          "Appodeal onRewardedVideoShown", "Appodeal onRewardedVideoFinished",
          "Appodeal onRewardedVideoExpired", "Appodeal onRewardedVideoClicked",
          "Appodeal onRewardedVideoClosed"}) {
        // Only the presence of each line is checked, not its place or how often it occurs.
        EXPECT_TRUE(log.Contains(line)) << line;
    }
    // The failed loads and shows provoked above are logged as well, but not as errors.
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(AdsServiceTest, DisposingOnlyClearsTheInitialisedFlag) {
    Start(AdNetworkSettings::Immediate());
    Advance(1.0f);
    ads->Dispose();
    EXPECT_FALSE(ads->IsInitialized());
    // The query still goes through to the network, where the interstitial stays loaded after the
    // service has been disposed of.
    EXPECT_TRUE(ads->IsInterstitialLoaded()) << "the provider still answers";
}

} // namespace
