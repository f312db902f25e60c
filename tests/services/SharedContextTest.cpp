#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ServicesFixture.h"
#include "engine/platform/Log.h"
#include "engine/sdk/AnalyticsSink.h"
#include "services/CrossContextModel.h"
#include "services/IAdsManager.h"
#include "services/IAnalyticsManager.h"

namespace {

namespace AdType = engine::sdk::AdType;

class SharedContextTest : public ServicesFixture {
protected:
    // Each root with both the tag and the name adds 1, so a second shared context would give 2.
    int SharedContextObjects() const {
        int count = 0;
        for (const auto& root : world.Roots()) {
            count += root->Tag() == "CrossContext" && root->Name() == "CrossContext";
        }
        return count;
    }
};

TEST_F(SharedContextTest, CreationStartsAnalyticsThenAsksForConsentBeforeTheAdsStart) {
    engine::LogCapture log(WorldLog());
    CrossContext& shared = Shared();

    EXPECT_TRUE(shared.AnalyticsManager->IsInitialized());
    EXPECT_TRUE(world.Get<engine::sdk::AnalyticsSink>().IsStarted());
    EXPECT_EQ(log.Count("Flurry Initialized"), 1);
    EXPECT_FALSE(shared.AdsManager->IsInitialized()) << "the consent information has not arrived yet";
    EXPECT_FALSE(Network().LastInitialization().initialized);
    ASSERT_NE(shared.CrossContextModel, nullptr);
    EXPECT_EQ(shared.CrossContextModel->ShowInterstitialTimeout, 180.0f);
    EXPECT_TRUE(shared.ShowInterstitialCommand && shared.ShowRewardedVideoCommand);
    EXPECT_TRUE(shared.SendOpenBuildingAnalyticsCommand && shared.SendActivateBuildingAnalyticsCommand &&
                shared.SendPresentOfferAnalyticsCommand && shared.SendActivateOfferAnalyticsCommand &&
                shared.SendCollectSawmillResourcesAnalyticsCommand &&
                shared.SendCompleteUpgradeAnalyticsCommand && shared.CollectResource);

    // A single frame is enough to bring the consent answer and start the ads.
    world.Step(FrameStep);
    EXPECT_TRUE(shared.AdsManager->IsInitialized())
        << "consent arrives on the frame loop, then the SDK starts";
    EXPECT_EQ(Network().LastInitialization().adTypes, 135);
}

TEST_F(SharedContextTest, ExistsOncePerApplicationAndSurvivesSceneLoads) {
    engine::LogCapture log(WorldLog());
    // The scene makes only an unrelated object, so any shared context counted below comes from
    // Shared().
    world.RegisterScene("Game", [](engine::World& w) { w.CreateObject("Island"); });
    world.LoadScene("Game");
    CrossContext* first = &Shared();
    EXPECT_EQ(&Shared(), first);
    EXPECT_EQ(SharedContextObjects(), 1);

    StepFor(1.0f);
    world.LoadScene("Game");
    StepFor(1.0f);
    world.LoadScene("Game");
    EXPECT_EQ(CrossContext::FindInstance(world), first);
    EXPECT_EQ(SharedContextObjects(), 1);
    // A context created anew by one of the loads would have logged this line again.
    EXPECT_EQ(log.Count("Flurry Initialized"), 1);
    EXPECT_TRUE(first->AdsManager->IsInitialized());
    EXPECT_NE(world.FindObjectOfType<CrossContext>(), nullptr);
}

TEST_F(SharedContextTest, NoSharedContextIsFoundBeforeOneIsCreated) {
    // FindInstance only looks and gives null when there is no context. Shared() would create one,
    // so it must not be called before this check.
    EXPECT_EQ(CrossContext::FindInstance(world), nullptr);
    CrossContext& created = CrossContext::CreateInstance(world);
    EXPECT_EQ(CrossContext::FindInstance(world), &created);
}

TEST_F(SharedContextTest, AModelFileIsReadWithoutEffectAndNoneIsEverWritten) {
    const std::filesystem::path modelFile = _dir / "Models" / "CrossContextModel.dat";
    {
        // The block ends the reference together with the context it refers to, since the shutdown
        // destroys that context. The model is given a changed value first, and still no file may
        // appear.
        CrossContext& shared = Shared();
        StepFor(1.0f);
        shared.CrossContextModel->LogInterstitialShown(0.5f);
        world.Shutdown();
    }
    EXPECT_FALSE(std::filesystem::exists(modelFile)) << "an empty record writes nothing";

    std::filesystem::create_directories(modelFile.parent_path());
    std::ofstream(modelFile, std::ios::binary) << "left by an older build";
    CrossContext& shared = Shared();
    // These are the starting values: neither the 0.5 of the earlier context nor anything from the
    // file has reached the new model.
    EXPECT_EQ(shared.CrossContextModel->LastInterstitialShownTime, -std::numeric_limits<float>::infinity());
    EXPECT_EQ(shared.CrossContextModel->ShowInterstitialTimeout, 180.0f);
    world.Shutdown();
    std::ifstream kept(modelFile, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "left by an older build");
}

TEST_F(SharedContextTest, AModelFileThatCannotBeReadIsReportedAndTheServicesStillStart) {
    // A folder where the file should be: it exists, yet it cannot be read as a file.
    std::filesystem::create_directories(_dir / "Models" / "CrossContextModel.dat");
    // The capture has to begin before Shared(), because the file is read during creation.
    engine::LogCapture log(WorldLog());
    CrossContext& shared = Shared();
    EXPECT_GE(log.ErrorCount(), 1);
    ASSERT_NE(shared.CrossContextModel, nullptr);
    EXPECT_EQ(shared.CrossContextModel->ShowInterstitialTimeout, 180.0f);
    EXPECT_NE(shared.ShowInterstitialCommand, nullptr) << "the creation step went on after the error";
}

TEST_F(SharedContextTest, AfterDestructionTheAdNetworkCallsNothingThatIsGone) {
    Shared();
    StepFor(1.0f);
    // Shows that callbacks were registered at all; without this, the nulls after the shutdown
    // would prove nothing.
    EXPECT_NE(Network().RewardedVideoCallbacks(), nullptr);
    world.Shutdown();
    EXPECT_EQ(Network().RewardedVideoCallbacks(), nullptr);
    EXPECT_EQ(Network().InterstitialCallbacks(), nullptr);
    EXPECT_EQ(Network().BannerCallbacks(), nullptr);

    // The second round starts from a reset network and shuts down before a single frame, so the
    // consent request is still open. Advance then moves the network's own time on without the
    // world, and the late answer must find no listener.
    Network().Reset(engine::sdk::AdNetworkSettings::Immediate());
    Shared();
    world.Shutdown(); // the consent information is still on its way
    Network().Advance(1.0f);
    EXPECT_FALSE(Network().LastInitialization().initialized) << "the answer reached nobody";
}

} // namespace
