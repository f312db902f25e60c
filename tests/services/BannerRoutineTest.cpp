#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "loop/GameContext.h"
#include "services/IAdsManager.h"

namespace {

namespace AdType = engine::sdk::AdType;

class BannerRoutineTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        world.RegisterScene("Game",
                            [](engine::World& w) { w.CreateObject("Game").AddComponent<GameContext>(); });
    }
    int BannerShows() { return Network().Requests(AdType::BannerBottom).show; }
    int BannerQueries() { return Network().Requests(AdType::Banner).canShow; }
};

TEST_F(BannerRoutineTest, WithTheAdServiceReadyTheBannerIsAskedForDuringCreation) {
    // The shared context is created ahead of the scene, and the second that follows lets the ad
    // service start.
    Shared();
    StepFor(1.0f);
    ASSERT_TRUE(Shared().AdsManager->IsInitialized());
    world.LoadScene("Game");
    EXPECT_EQ(BannerShows(), 1) << "before the first frame";
    StepFor(5.0f);
    EXPECT_EQ(BannerShows(), 1) << "the routine has ended";
    EXPECT_EQ(Network().Screen().bannerPosition, AdType::BannerBottom);
}

TEST_F(BannerRoutineTest, OtherwiseTheRoutineChecksAgainEverySecond) {
    world.LoadScene("Game");
    EXPECT_EQ(BannerQueries(), 1) << "the first check runs during creation";
    EXPECT_EQ(BannerShows(), 0);

    // Seven frames of 1/8 s end at 0.875 s, short of the next check; two more end at 1.125 s, past
    // it.
    StepFor(0.875f);
    EXPECT_TRUE(Shared().AdsManager->IsInitialized());
    EXPECT_EQ(BannerShows(), 0) << "the next check comes a second after the first";
    StepFor(0.25f);
    EXPECT_EQ(BannerShows(), 1);
    StepFor(5.0f);
    EXPECT_EQ(BannerShows(), 1);
}

} // namespace
