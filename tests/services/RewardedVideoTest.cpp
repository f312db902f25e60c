/*
 * Plays rewarded videos through the command and directly through the ads manager, and checks which
 * outcome the shared model records. The command marks a video as shown, with the time, and its
 * callback raises watched or declined once the video has closed. Setup creates the shared context
 * and steps one second, so that a video is ready when a test begins. The network's policy decides
 * how a video ends, and the tests step frames until it has.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "services/CrossContextModel.h"
#include "services/IAdsManager.h"
#include "services/ShowRewardedVideoCommand.h"

namespace {

using engine::sdk::AdPolicy;

// Writes down what the model's flags said when the ad service told it about the closed video.
struct OutcomeWitness {
    CrossContextModel* model;
    std::vector<std::string> seen;
    void OnShown(bool watched) {
        // The model part is W or a dash, then D or a dash. "watched model:W-" means the model
        // already said watched, and not declined, when this callback ran.
        seen.push_back(std::string(watched ? "watched" : "declined") +
                       " model:" + (model->IsRewardedVideoWatched.Value() ? "W" : "-") +
                       (model->IsRewardedVideoDeclined.Value() ? "D" : "-"));
    }
    // The callback is bound to this object's address, so the witness must stay alive and in place
    // while a video may still report to it.
    IAdsManager::RewardedVideoShownCallback Callback() {
        return IAdsManager::RewardedVideoShownCallback::Bind<&OutcomeWitness::OnShown>(this);
    }
};

class RewardedVideoTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        Shared();
        StepFor(1.0f);
    }
    CrossContextModel& Model() { return *Shared().CrossContextModel; }
};

TEST_F(RewardedVideoTest, AVideoWatchedToTheEndRaisesWatched) {
    engine::LogCapture log(WorldLog());
    // Setup has used one second already, so this adds four. The frames add up without rounding,
    // which lets the shown time be compared with exactly 5.
    StepUntil(5.0f);
    EXPECT_TRUE(Shared().ShowRewardedVideoCommand->Show());
    EXPECT_TRUE(Model().IsRewardedVideoShown.Value());
    EXPECT_EQ(Model().LastRewardedVideoShownTime, 5.0f);
    EXPECT_FALSE(Model().IsRewardedVideoWatched.Value());

    StepFor(15.0f);
    EXPECT_TRUE(Model().IsRewardedVideoWatched.Value());
    EXPECT_FALSE(Model().IsRewardedVideoDeclined.Value());
    std::vector<std::string> adLines;
    // Other log lines are skipped, but the order of the kept ones counts: shown, finished, closed.
    for (const auto& line : log.Lines()) {
        if (line.text.starts_with("Appodeal onRewardedVideo")) {
            adLines.push_back(line.text);
        }
    }
    EXPECT_EQ(adLines,
              (std::vector<std::string>{"Appodeal onRewardedVideoShown", "Appodeal onRewardedVideoFinished",
                                        "Appodeal onRewardedVideoClosed"}));
}

TEST_F(RewardedVideoTest, AVideoClosedEarlyRaisesDeclined) {
    Network().SetPolicy(AdPolicy::Skip);
    Shared().ShowRewardedVideoCommand->Execute();
    StepFor(15.0f);
    EXPECT_TRUE(Model().IsRewardedVideoDeclined.Value());
    EXPECT_FALSE(Model().IsRewardedVideoWatched.Value());
}

TEST_F(RewardedVideoTest, ThePlayerClosingEarlyIsADecline) {
    Shared().ShowRewardedVideoCommand->Execute();
    StepFor(6.0f);
    ASSERT_TRUE(Network().Screen().canClose);
    // After six seconds the video may be closed but has not ended, so closing it here counts as
    // declined.
    Network().CloseFullScreenAd();
    StepFor(FrameStep);
    EXPECT_TRUE(Model().IsRewardedVideoDeclined.Value());
}

TEST_F(RewardedVideoTest, SubscribersHearTheOutcomeInTheOrderTheySubscribed) {
    // The command subscribes its own callback between these two. The first witness therefore sees
    // no flag yet, while the second sees the one the command has just raised.
    OutcomeWitness before{&Model(), {}}, after{&Model(), {}};
    Shared().AdsManager->SubscribeOnRewardedVideoShown(before.Callback());
    Shared().ShowRewardedVideoCommand->Execute();
    Shared().AdsManager->SubscribeOnRewardedVideoShown(after.Callback());
    StepFor(15.0f);
    EXPECT_EQ(before.seen, (std::vector<std::string>{"watched model:--"}));
    EXPECT_EQ(after.seen, (std::vector<std::string>{"watched model:W-"}))
        << "the command's callback came first";
}

// The outcome of an earlier video is gone once the next one starts.
TEST_F(RewardedVideoTest, ANewVideoStartsWithoutTheLastOnesOutcome) {
    Network().SetPolicy(AdPolicy::Skip);
    Shared().ShowRewardedVideoCommand->Execute();
    StepFor(15.0f);
    ASSERT_TRUE(Model().IsRewardedVideoDeclined.Value());
    Network().SetPolicy(AdPolicy::Watch);
    ASSERT_TRUE(Shared().ShowRewardedVideoCommand->Show());
    // No frame has run since the show, so starting the video must itself clear the old flag.
    EXPECT_FALSE(Model().IsRewardedVideoDeclined.Value());
    StepFor(15.0f);
    EXPECT_TRUE(Model().IsRewardedVideoWatched.Value());
    EXPECT_FALSE(Model().IsRewardedVideoDeclined.Value());
}

TEST_F(RewardedVideoTest, TheCommandListensForItsOwnVideoOnly) {
    Shared().ShowRewardedVideoCommand->Execute();
    StepFor(15.0f);
    // With the first video's flags cleared, a flag seen at the end could only come from the second
    // video.
    Model().ResetRewardedVideoState();

    Network().SetPolicy(AdPolicy::Skip);
    Shared().AdsManager->ShowRewardedVideo(); // not through the command
    StepFor(15.0f);
    EXPECT_FALSE(Model().IsRewardedVideoDeclined.Value());
    EXPECT_FALSE(Model().IsRewardedVideoShown.Value());
}

TEST_F(RewardedVideoTest, WithoutALoadedVideoNothingHappens) {
    Network().SetPolicy(AdPolicy::None);
    Shared().AdsManager->ShowRewardedVideo(); // uses up the one loaded
    StepFor(20.0f);
    ASSERT_FALSE(Shared().AdsManager->IsRewardedVideoLoaded());

    EXPECT_FALSE(Shared().ShowRewardedVideoCommand->Show());
    StepFor(20.0f);
    EXPECT_FALSE(Model().IsRewardedVideoShown.Value());
    EXPECT_FALSE(Model().IsRewardedVideoWatched.Value());
    EXPECT_FALSE(Model().IsRewardedVideoDeclined.Value());
    // Negative infinity is the time before any video was shown through the command; the direct
    // show above does not count.
    EXPECT_EQ(Model().LastRewardedVideoShownTime, -std::numeric_limits<float>::infinity());
}

// The caller hears of the failure, and nothing pretends a video ran: no flag, no time, no listener.
TEST_F(RewardedVideoTest, AVideoThatFailedToShowSaysSoAndLeavesNothingBehind) {
    Shared().AdsManager->ShowInterstitial();
    // Loaded, but the screen is taken: the show fails.
    EXPECT_FALSE(Shared().ShowRewardedVideoCommand->Show());
    EXPECT_FALSE(Model().IsRewardedVideoShown.Value());
    EXPECT_EQ(Model().LastRewardedVideoShownTime, -std::numeric_limits<float>::infinity());
    // Ten seconds let the interstitial leave the screen, so that the next show can succeed.
    StepFor(10.0f);
    Shared().ShowRewardedVideoCommand->Execute();
    StepFor(20.0f);
    ASSERT_TRUE(Model().IsRewardedVideoWatched.Value());
    // The successful video raised watched; unless that is cleared, the last check could not tell a
    // leftover callback from the old flag.
    Model().ResetRewardedVideoState();

    Shared().AdsManager->ShowRewardedVideo(); // not through the command
    StepFor(20.0f);
    EXPECT_FALSE(Model().IsRewardedVideoWatched.Value())
        << "no callback of the failed show is left subscribed";
}

} // namespace
