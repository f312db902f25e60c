/*
 * Checks the banners, confetti and flying coins that mark a player's progress. The fixture turns
 * drawing on, and the tests then change the player's model or run commands, step the world and
 * read the result from the Celebrations object. Banners are shown one after another, so the order
 * of the changes and the number of frames stepped between them decide which title a test sees.
 */
#include <gtest/gtest.h>

#include "engine/fx/Effects.h"
#include "gameplay/BuyUpgradeCommand.h"
#include "gameplay/OpenBuildingCommand.h"
#include "models/GamePlayerModel.h"
#include "scene/ShippedGame.h"
#include "ui/Celebrations.h"
#include "ui/GameHUDPanel.h"
#include "ui/UIManager.h"
#include "world/BuildingKind.h"
#include "world/ResourceKind.h"

namespace {

// The shipped game as the window draws it, after its first frames.
class CelebrationsTest : public ShippedGame {
protected:
    void SetUp() override {
        ShippedGame::SetUp();
        // The last test turns this off again to show that the same gains then leave neither banner
        // nor icons.
        engine::Effects::Of(world).SetDrawn(true);
        Step(2);
        celebrations = world.FindObjectOfType<Celebrations>();
        ASSERT_NE(celebrations, nullptr);
    }
    // With no banner up this gives an empty title, so a comparison fails instead of following a
    // null pointer.
    std::string Title() const {
        const Celebrations::Banner* banner = celebrations->ShownBanner();
        return banner ? banner->title : "";
    }
    // The command object is shared and keeps its fields between runs, so all three are set before
    // Execute. The step afterwards lets the celebration react.
    void Open(BuildingKind kind, int id, bool byPlayer) {
        OpenBuildingCommand& open = *context->OpenBuildingCommand;
        open.Kind = kind;
        open.Id = id;
        open.IsAddExperience = byPlayer;
        open.Execute();
        Step();
    }
    // Counts 30 frames to the second and adds one, so the time has passed despite the rounding
    // down: 1.5 seconds gives 46 frames.
    void StepFor(float seconds) { Step(static_cast<int>(seconds * 30.0f) + 1); }
    int Particles() { return static_cast<int>(engine::Effects::Of(world).Particles().Live().size()); }

    Celebrations* celebrations = nullptr;
};

TEST_F(CelebrationsTest, EachMomentGetsItsBannerInTurnWithABurstAndTheTutorialsOpeningsNone) {
    Open(BuildingKind::Bridge, 1, false);
    EXPECT_EQ(celebrations->ShownBanner(), nullptr)
        << "the tutorial's and the cheats' openings are not the player's";

    const int before = Particles();
    context->PlayerModel->Level = 2;
    Step();
    EXPECT_EQ(Title(), "LEVEL 2!");
    EXPECT_GT(Particles(), before + 30) << "confetti";
    Open(BuildingKind::ExchangeShop, 1, true);
    EXPECT_EQ(Title(), "LEVEL 2!") << "a banner stands its time";
    EXPECT_EQ(celebrations->WaitingBanners(), 1u);

    StepFor(Celebrations::BannerTime);
    EXPECT_EQ(Title(), "EXCHANGE SHOP OPEN!");
    EXPECT_EQ(celebrations->ShownBanner()->subtitle, "Trade wood for coins");

    context->PlayerModel->GetResource(ResourceKind::Coins).Amount = 500;
    BuyUpgradeCommand& buy = *context->BuyUpgradeCommand;
    buy.Kind = UpgradeKind::AxeForce;
    buy.Execute();
    StepFor(Celebrations::BannerTime);
    EXPECT_EQ(Title(), "UPGRADE!");
    EXPECT_EQ(celebrations->ShownBanner()->subtitle, "Axe force level 2");
    StepFor(Celebrations::BannerTime);
    EXPECT_EQ(celebrations->ShownBanner(), nullptr);
}

TEST_F(CelebrationsTest, AFullQueueLetsItsOldestWaitingBannerGiveWay) {
    // Levels 2 to 7 at once: 2 is on screen, the queue holds three more and the newest win.
    for (int level = 2; level <= 7; ++level) {
        // Every assignment counts, though no frame runs between them: 3, 4 and 5 wait, then 6
        // pushes out 3 and 7 pushes out 4.
        context->PlayerModel->Level = level;
    }
    Step();
    std::vector<std::string> shown;
    while (const Celebrations::Banner* banner = celebrations->ShownBanner()) {
        // The title is copied before stepping, because the banner it came from may be gone
        // afterwards.
        shown.push_back(banner->title);
        EXPECT_EQ(banner->subtitle, "Level up");
        StepFor(Celebrations::BannerTime);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"LEVEL 2!", "LEVEL 5!", "LEVEL 6!", "LEVEL 7!"}));
}

TEST_F(CelebrationsTest, CoinsGainedFlyToTheirCounterWhichBumpsAsTheyLand) {
    const GameHUDPanel* hud = context->GetUIManager()->GetPanel<GameHUDPanel>();
    ASSERT_NE(hud, nullptr);
    const engine::Transform& counter = hud->GetParts().coinsPanel->GetGameObject().GetTransform();
    context->PlayerModel->GetResource(ResourceKind::Coins).Amount = 30;
    Step();
    EXPECT_EQ(celebrations->FlyingIcons(), Celebrations::IconsPerGain) << "a big gain sends a handful";
    EXPECT_FLOAT_EQ(counter.LocalScale().x, 1.0f) << "nothing has landed yet";

    bool bumped = false;
    // Stops at the first frame with a visible bump, since the counter shrinks back soon after; 40
    // frames bound the wait if no icon lands.
    for (int frame = 0; frame < 40 && !bumped; ++frame) {
        Step();
        bumped = counter.LocalScale().x > 1.01f;
    }
    EXPECT_TRUE(bumped);
    StepFor(1.5f);
    EXPECT_EQ(celebrations->FlyingIcons(), 0);
    EXPECT_NEAR(counter.LocalScale().x, 1.0f, 1e-4f) << "and settles";
}

TEST_F(CelebrationsTest, NothingIsShownWhereTheWorldIsNotDrawn) {
    engine::Effects::Of(world).SetDrawn(false);
    context->PlayerModel->Level = 2;
    context->PlayerModel->GetResource(ResourceKind::Coins).Amount = 30;
    Step();
    EXPECT_EQ(celebrations->ShownBanner(), nullptr);
    EXPECT_EQ(celebrations->FlyingIcons(), 0);
}

} // namespace
