/*
 * Checks when the game may show an interstitial or a rewarded video. The tests ask the shared
 * CrossContextModel, which combines its own time rules with the answers of the ad service, and run
 * the show commands that record a show in it. Time comes either from stepped frames or from a
 * value passed straight to the model, and the network's request counters tell whether the service
 * was asked at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "services/CrossContextModel.h"
#include "services/IAdsManager.h"
#include "services/ShowInterstitialCommand.h"
#include "services/ShowRewardedVideoCommand.h"

namespace {

namespace AdType = engine::sdk::AdType;

class AdTimingTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // The context must exist before the frames below run, since its start-up takes place in
        // them.
        Shared();
        StepFor(1.0f); // consent, start-up and the first loads
    }
    CrossContextModel& Model() { return *Shared().CrossContextModel; }
    // Counts how often the network was asked for permission; tests compare it before and after a
    // call.
    int InterstitialQueries() { return Network().Requests(AdType::Interstitial).canShow; }
    int RewardedVideoQueries() { return Network().Requests(AdType::RewardedVideo).canShow; }
};

TEST_F(AdTimingTest, InterstitialsAreAtLeast180SecondsApartFromTheShow) {
    EXPECT_TRUE(Model().CanShowInterstitial(10.0f)) << "the first one may come at once";

    // Frames of 1/8 s add up exactly in binary, so the recorded time can be compared with 10.0 for
    // equality.
    StepUntil(10.0f);
    Shared().ShowInterstitialCommand->Execute();
    EXPECT_EQ(Model().LastInterstitialShownTime, 10.0f);
    EXPECT_TRUE(Model().IsInterstitialShown.Value());
    EXPECT_EQ(Network().Screen().fullScreenType, AdType::Interstitial);
    StepFor(10.0f); // closed and loaded again

    // The gap must be more than 180 s: 190 - 10 is exactly 180 and is refused, 190.5 passes.
    EXPECT_FALSE(Model().CanShowInterstitial(190.0f));
    EXPECT_TRUE(Model().CanShowInterstitial(190.5f));
    EXPECT_FALSE(Model().IsTimeToShowInterstitial(190.0f));
    EXPECT_TRUE(Model().IsTimeToShowInterstitial(190.5f));
}

TEST_F(AdTimingTest, NoInterstitialOnArrivalNorWhileThePlayerIsTaughtAndTheAdServiceIsNotAsked) {
    // This limit is inclusive, unlike the gap between shows: 60.9 is refused and 61.0 allowed.
    Model().InterstitialsAllowedFrom = 61.0f;
    const int before = InterstitialQueries();
    EXPECT_FALSE(Model().CanShowInterstitial(60.9f));
    StepUntil(30.0f);
    Shared().ShowInterstitialCommand->Execute();
    EXPECT_FALSE(Model().IsInterstitialShown.Value()) << "the show command keeps the hold too";
    EXPECT_EQ(InterstitialQueries(), before);
    EXPECT_TRUE(Model().CanShowInterstitial(61.0f));

    Model().IsPlayerBeingTaught = true;
    EXPECT_FALSE(Model().CanShowInterstitial(500.0f));
    EXPECT_TRUE(Model().CanShowRewardedVideo(500.0f)) << "videos the player asks for are not held";
    Model().IsPlayerBeingTaught = false;
    EXPECT_TRUE(Model().CanShowInterstitial(500.0f));
}

TEST_F(AdTimingTest, TheAdServiceIsAskedOnlyWhenTheTimeTestPasses) {
    // Recording the show by hand sets the time without putting an ad on screen.
    Model().LogInterstitialShown(10.0f);
    const int before = InterstitialQueries();
    EXPECT_FALSE(Model().CanShowInterstitial(100.0f));
    EXPECT_FALSE(Model().CanShowInterstitial(190.0f));
    EXPECT_EQ(InterstitialQueries(), before);
    Model().CanShowInterstitial(190.5f);
    EXPECT_EQ(InterstitialQueries(), before + 1);

    // Rewarded videos have no 180 s gap; the time only has to be later than the last show, so 20.0
    // is refused and 20.5 goes on to ask the network.
    Model().LogRewardedVideoShown(20.0f);
    const int videoBefore = RewardedVideoQueries();
    EXPECT_FALSE(Model().CanShowRewardedVideo(20.0f)) << "not greater than the last show";
    EXPECT_EQ(RewardedVideoQueries(), videoBefore);
    Model().CanShowRewardedVideo(20.5f);
    EXPECT_EQ(RewardedVideoQueries(), videoBefore + 1);
}

TEST_F(AdTimingTest, TheAnswerIsTheAdServicesOnceTheTimeHasCome) {
    ASSERT_TRUE(Shared().AdsManager->IsInterstitialLoaded());
    Shared().ShowRewardedVideoCommand->Execute(); // a video on screen: no interstitial now
    // No interstitial has been shown yet, so the time rule passes and the refusal comes from the
    // video on screen.
    EXPECT_FALSE(Model().CanShowInterstitial(world.Time().time));
    EXPECT_TRUE(Model().IsTimeToShowInterstitial(world.Time().time));
}

// The network's placement rules allow an ad whether or not one has loaded: the game asks both.
TEST_F(AdTimingTest, AnAdCanBeShownOnlyWhileOneIsLoaded) {
    Network().SetPolicy(engine::sdk::AdPolicy::None);
    Shared().AdsManager->ShowInterstitial(); // use up the loaded ones; no fill from now on
    StepFor(10.0f);
    Shared().AdsManager->ShowRewardedVideo();
    StepFor(20.0f);
    const float now = world.Time().time;
    // The placement rules still say yes for both, which leaves the missing loaded ads as the
    // reason for the two refusals below.
    ASSERT_TRUE(Shared().AdsManager->CanShowInterstitial());
    ASSERT_TRUE(Shared().AdsManager->CanShowRewardedVideo());
    EXPECT_FALSE(Model().CanShowInterstitial(now));
    EXPECT_FALSE(Model().CanShowRewardedVideo(now));

    Network().SetPolicy(engine::sdk::AdPolicy::Watch);
    StepFor(15.0f); // the retries load both again
    EXPECT_TRUE(Model().CanShowInterstitial(world.Time().time));
    EXPECT_TRUE(Model().CanShowRewardedVideo(world.Time().time));
}

TEST_F(AdTimingTest, ASecondShowWithinTheTimeoutDoesNothing) {
    StepUntil(10.0f);
    Shared().ShowInterstitialCommand->Execute();
    StepFor(10.0f);
    ASSERT_TRUE(Shared().AdsManager->IsInterstitialLoaded());
    // Lowered by hand, so that finding it raised afterwards could only be the work of the second
    // command.
    Model().IsInterstitialShown = false;
    Shared().ShowInterstitialCommand->Execute();
    EXPECT_EQ(Network().Requests(AdType::Interstitial).show, 1);
    EXPECT_EQ(Model().LastInterstitialShownTime, 10.0f);
    EXPECT_FALSE(Model().IsInterstitialShown.Value());
}

TEST_F(AdTimingTest, WithoutALoadedInterstitialTheCommandDoesNothing) {
    Network().SetPolicy(engine::sdk::AdPolicy::None);
    Shared().AdsManager->ShowInterstitial(); // uses up the one loaded; none loads again
    StepFor(10.0f);
    ASSERT_FALSE(Shared().AdsManager->IsInterstitialLoaded());
    EXPECT_FALSE(Shared().ShowInterstitialCommand->Show());
    EXPECT_FALSE(Model().IsInterstitialShown.Value());
    // Minus infinity means no show yet and lets the first one pass any gap. The direct call to the
    // manager above did not touch it, as only the command records a show in the model.
    EXPECT_EQ(Model().LastInterstitialShownTime, -std::numeric_limits<float>::infinity());
    EXPECT_EQ(Network().Requests(AdType::Interstitial).show, 1) << "the service was not told to show";
}

TEST_F(AdTimingTest, ResettingTheRewardedVideoStateLowersTheThreeFlagsInOrder) {
    std::vector<std::string> writes;
    // The three recorders append to one list, which makes the order across the flags visible and
    // not just each flag's own values.
    struct Recorder {
        std::vector<std::string>* writes;
        std::string name;
        void operator()(bool value) const { writes->push_back(name + "=" + (value ? "true" : "false")); }
    };
    Recorder shown{&writes, "Shown"}, watched{&writes, "Watched"}, declined{&writes, "Declined"};
    Model().IsRewardedVideoShown.Subscribe(engine::Delegate<void(bool)>::FromCallable(&shown));
    Model().IsRewardedVideoWatched.Subscribe(engine::Delegate<void(bool)>::FromCallable(&watched));
    Model().IsRewardedVideoDeclined.Subscribe(engine::Delegate<void(bool)>::FromCallable(&declined));
    Model().LogRewardedVideoWatched();
    Model().LogRewardedVideoDeclined();
    Model().ResetRewardedVideoState();
    // Shown=false is reported although nothing here raised that flag: a write notifies its
    // subscribers even without a change.
    EXPECT_EQ(writes, (std::vector<std::string>{"Watched=true", "Declined=true", "Shown=false",
                                                "Watched=false", "Declined=false"}));
}

} // namespace
