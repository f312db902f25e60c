/*
 * Drives the cheats panel through its router and real button clicks, and runs the cheat commands
 * directly against the game models. A test opens the panel with Navigate, clicks a button taken
 * from the panel's parts, then reads the result from the shared context: coins, level, offers or
 * open buildings. The building test needs an island and a well that the helper registers as
 * closed, far from the configured world. The whole suite exists only in builds that define
 * TIMBER_CHEATS.
 */
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "models/GameOffersModel.h"
#include "models/GamePlayerModel.h"
#include "models/OfferKind.h"
#include "ui/CheatsOpenBuildingsCommand.h"
#include "ui/CheatsOpenIslandsCommand.h"
#include "ui/CheatsPanel.h"
#include "ui/CheatsPanelRouter.h"
#include "ui/TryActivateCheatsCommand.h"
#include "world/BuildingModel.h"
#include "world/GameBuildingsModel.h"

#ifdef TIMBER_CHEATS

namespace {

class CheatsPanelTest : public GameSceneFixture {
protected:
    CheatsPanelRouter& Router() { return *context->CheatsPanelRouter; }
    // Dereferences the lookup unchecked, so the tests call it after a Navigate has put the panel
    // up.
    CheatsPanel& Panel() { return *ui->GetPanel<CheatsPanel>(); }
    // Takes a pointer to a member of Parts, so a test names the button and the current panel
    // supplies it at the moment of the call.
    engine::ui::Button& Button(engine::ui::Button* CheatsPanel::Parts::*button) {
        return *(Panel().GetParts().*button);
    }
    // A second listener left by a repeated Navigate or by a reopening would run a button's action
    // twice per click, so the count must be exactly one.
    void ExpectOneListenerPerButton() {
        for (engine::ui::Button* button : Panel().Buttons()) {
            EXPECT_EQ(button->Clicked.Count(), 1u) << button->GetGameObject().Name();
        }
    }
    // A closed island far from the configured world, paired with a closed well.
    BuildingModel& AddIslandWithWell() {
        // Builds a fresh list on each call because the unique_ptr entries are moved into the
        // building. The amount starts at 0 and the price goes in last; the amount reads 30 or 50
        // only after opening.
        auto cost = [](int price) {
            std::vector<std::unique_ptr<ResourceModel>> costs;
            costs.push_back(std::make_unique<ResourceModel>(ResourceKind::Wood, 0, Vec3{}, Vec3{}, 0, price));
            return costs;
        };
        GameBuildingsModel& buildings = *context->BuildingsModel;
        BuildingModel& island = buildings.RegisterBuilding(BuildingKind::Island, 9100, {2000, 0, 0},
                                                           {0, 0, 1}, 0, false, cost(50));
        buildings.RegisterBuilding(BuildingKind::Well, 9101, {2000, 0, 5}, {0, 0, 1}, 0, false, cost(30));
        // This link is what ties the well to the island: the open-buildings cheat skips the well
        // until its island is open.
        island.AddChildBuilding(BuildingKind::Well, 9101);
        return island;
    }
    BuildingModel& Well() { return *context->BuildingsModel->GetBuilding(BuildingKind::Well, 9101); }
};

TEST_F(CheatsPanelTest, NavigatingTwiceShowsOnceAndAReopenedPanelHasFreshCallbacks) {
    Router().Navigate();
    Router().Navigate();
    ExpectOneListenerPerButton();

    Click(Button(&CheatsPanel::Parts::closeButton));
    EXPECT_FALSE(Router().IsPanelPresented);
    EXPECT_FALSE(Panel().GetGameObject().IsActiveSelf());

    Router().Navigate();
    ExpectOneListenerPerButton();
    // Read after the reopening, so the difference of 1000 comes from this single click; a leftover
    // callback would make it 2000.
    const int coins = Coins().Value();
    Click(Button(&CheatsPanel::Parts::getCoinsButton));
    EXPECT_EQ(Coins().Value(), coins + 1000) << "one grant per click";
    EXPECT_TRUE(Router().IsPanelPresented) << "the resource buttons leave the panel open";
}

TEST_F(CheatsPanelTest, TheLevelButtonGivesExactlyEnoughExperienceAndOfferButtonsClose) {
    GamePlayerModel& player = *context->PlayerModel;
    // At 40 of 160 the player lacks 120 experience. A grant of exactly 120 gives level 4 with 0
    // left over, while a larger one would leave a remainder.
    player.Level = 3;
    player.MaxExperience = 160;
    player.Experience = 40;
    Router().Navigate();
    Click(Button(&CheatsPanel::Parts::getLevelButton));
    EXPECT_EQ(player.Level.Value(), 4);
    EXPECT_EQ(player.Experience.Value(), 0);

    const std::size_t offers = context->OffersModel->Offers.size();
    Click(Button(&CheatsPanel::Parts::chestOfferButton));
    // Stops the test if no offer was added, since the lines below read the last element.
    ASSERT_EQ(context->OffersModel->Offers.size(), offers + 1);
    EXPECT_EQ(context->OffersModel->Offers.back()->Kind, OfferKind::DoubleTreasureChest);
    EXPECT_EQ(context->OffersModel->Offers.back()->Amount, 1);
    EXPECT_FALSE(Router().IsPanelPresented);
}

TEST_F(CheatsPanelTest, BuildingsOpenOnlyUnderOpenIslandsAndIslandsOpenWithoutExperience) {
    BuildingModel& island = AddIslandWithWell();
    const int experience = context->PlayerModel->Experience.Value();
    // Run while the island is still closed: the well must stay shut and its cost amount must stay
    // at 0.
    context->CheatsOpenBuildingsCommand->Execute();
    EXPECT_FALSE(Well().IsOpen) << "its island is closed";
    EXPECT_EQ(Well().Costs[0]->Amount.Value(), 0);

    context->CheatsOpenIslandsCommand->Execute();
    EXPECT_TRUE(island.IsOpen);
    // Opening by cheat leaves the cost at its full price, as if it had been paid.
    EXPECT_EQ(island.Costs[0]->Amount.Value(), 50);
    context->CheatsOpenBuildingsCommand->Execute();
    EXPECT_TRUE(Well().IsOpen);
    EXPECT_EQ(Well().Costs[0]->Amount.Value(), 30);
    EXPECT_EQ(context->PlayerModel->Experience.Value(), experience);
}

TEST_F(CheatsPanelTest, TheCKeyOrExactlyThreeTouchesOpenThePanel) {
    // The command reads this local input state, not the world's, so the test decides exactly which
    // touches and keys it sees. It is declared before the command and so outlives it.
    engine::InputState input;
    TryActivateCheatsCommand command(*context);
    command.Input = &input;
    input.PointerDown(0, {1, 1}, engine::PointerKind::Touch);
    input.PointerDown(1, {2, 2}, engine::PointerKind::Touch);
    command.Execute();
    EXPECT_FALSE(Router().IsPanelPresented);
    input.PointerDown(2, {3, 3}, engine::PointerKind::Touch);
    command.Execute();
    EXPECT_TRUE(Router().IsPanelPresented);

    // The panel must be down and the three touches gone before the key is tried, or the last check
    // would pass without the key doing anything.
    Router().Close();
    input.Reset();
    input.KeyDown(engine::Key::C);
    command.Execute();
    EXPECT_TRUE(Router().IsPanelPresented);
}

} // namespace

#endif
