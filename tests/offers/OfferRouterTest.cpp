#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "loop/GameContext.h"
#include "models/GameOffersModel.h"
#include "services/CrossContext.h"
#include "services/CrossContextModel.h"
#include "ui/GameUI.h"
#include "ui/OfferPanel.h"
#include "ui/OfferRouter.h"
#include "ui/UIManager.h"

namespace fs = std::filesystem;

namespace {

// A game scene with the game's real UI, so the router drives the real offer panel.
class OfferRouterTest : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("ti-offer-router-" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        world.Get<engine::Platform>().SetDataDirectory(_dir);
        world.RegisterScene("Game", [](engine::World& w) {
            CreateGameUI(w);
            w.CreateObject("Game").AddComponent<GameContext>();
        });
        world.LoadScene("Game");
        context = world.FindObjectOfType<GameContext>();
        world.Step(1.0f / 30);
    }
    void TearDown() override {
        world.Shutdown();
        fs::remove_all(_dir);
    }

    OfferPanel* Panel() { return context->GetUIManager()->GetPanel<OfferPanel>(); }

    engine::World world;
    GameContext* context = nullptr;

private:
    fs::path _dir;
};

} // namespace

TEST_F(OfferRouterTest, ThePresentedOfferOpensThePanelWhoseButtonsAnswerIt) {
    for (int frame = 0; frame < 90; ++frame) {
        world.Step(1.0f / 30); // the ad network's start-up and its first video
    }
    Offer& offer = context->OffersModel->AddOffer(OfferKind::DoubleTreasureChest, 2);
    world.Step(1.0f / 30);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_TRUE(Panel()->GetGameObject().IsActiveSelf());
    EXPECT_EQ(Panel()->GetParts().titleText->String(), "FREE COINS");
    EXPECT_EQ(Panel()->GetParts().descriptionText->String(), "60");

    EXPECT_TRUE(Panel()->GetParts().acceptButton->Interactable);

    // With no video to show, the accept button is off and accepting leaves the offer on the panel;
    // cancelling answers and closes it.
    context->SharedContext().CrossContextModel->LastRewardedVideoShownTime = context->Tick() + 1000.0f;
    world.Step(1.0f / 30);
    EXPECT_FALSE(Panel()->GetParts().acceptButton->Interactable);
    Panel()->GetParts().acceptButton->Clicked.Raise();
    EXPECT_EQ(offer.State, OfferState::Presented);
    EXPECT_TRUE(Panel()->GetGameObject().IsActiveSelf());

    Panel()->GetParts().cancelButton->Clicked.Raise();
    EXPECT_TRUE(HasFlag(offer.State, OfferState::Declined));
    EXPECT_FALSE(Panel()->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(context->OfferRouter->IsOpen());
}
