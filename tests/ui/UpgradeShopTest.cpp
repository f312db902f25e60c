/*
 * Opens the upgrade shop through its router and checks which rows it offers, what they show, and
 * what buying, watching a video and closing lead to. Prices, levels and video availability are set
 * on the models and the ads double first, because the tests read them from rows built by a later
 * Navigate. Buying rebuilds those rows, so a row is fetched again by index after each change.
 * Closing is part of the behaviour too: it may bring an interstitial, depending on whether
 * anything was completed.
 */
#include <gtest/gtest.h>

#include <optional>

#include "GameSceneFixture.h"
#include "models/GamePlayerModel.h"
#include "models/GameSawmillsModel.h"
#include "models/GameUpgradesModel.h"
#include "services/CrossContextModel.h"
#include "ui/UpgradeShopPanel.h"
#include "ui/UpgradeShopRouter.h"

namespace {

class UpgradeShopTest : public GameSceneFixture {
protected:
    UpgradeShopRouter& Router() { return *context->UpgradeShopRouter; }
    UpgradeShopPanel& Panel() { return *ui->GetPanel<UpgradeShopPanel>(); }
    // The bounds-checked at() turns a missing row into an exception that fails the test, not a
    // stray read.
    UpgradeItemSubPanel& Row(std::size_t index) { return *Panel().Rows().at(index); }
    // What the player reads on a row; a hidden text reads as none.
    static std::string Shown(const engine::ui::Text* text) {
        return text->IsVisible() ? text->String() : std::string("<hidden>");
    }
    // Producing anything is what makes the shop count a sawmill as open; no building is touched.
    void OpenAnySawmill() { context->SawmillsModel->AccumulateResource(100.0f, 1); }
    void OwnAxeForceUpTo(int level) {
        // Starts at 2 because level 1 is owned from the outset: a level of 3 marks 2 and 3. The
        // recalculation comes after all the marks, so it sees the complete set.
        for (int l = 2; l <= level; ++l) {
            context->UpgradesModel->GetUpgrade(UpgradeKind::AxeForce, l)->IsPurchased = true;
        }
        context->UpgradesModel->RecalculateUpgrades();
    }
};

TEST_F(UpgradeShopTest, SawmillUpgradesAreOfferedOnlyOnceASawmillHasProduced) {
    Router().Navigate();
    ASSERT_EQ(Panel().Rows().size(), 2u);
    EXPECT_EQ(Row(0).GetParts().itemUpgradeDescriptionText->String(), "AxeForce");
    EXPECT_EQ(Row(1).GetParts().itemUpgradeDescriptionText->String(), "DropMagnet");

    Router().Close();
    // Done while the shop is closed, so the two extra rows have to come from the next Navigate.
    OpenAnySawmill();
    Router().Navigate();
    ASSERT_EQ(Panel().Rows().size(), 4u);
    EXPECT_EQ(Row(2).GetParts().itemUpgradeDescriptionText->String(), "SawmillRate");
    EXPECT_EQ(Row(3).GetParts().itemUpgradeDescriptionText->String(), "SawmillCapacity");
}

TEST_F(UpgradeShopTest, ARowShowsTheOwnedLevelTheNextLevelsGainsAndWhetherItCanBeBought) {
    // 120 is short of the price of 150, so the button is off and padlocked; the free button does
    // not depend on coins.
    Coins() = 120;
    Router().Navigate();
    const UpgradeItemSubPanel::Parts& axe = Row(0).GetParts();
    EXPECT_EQ(Shown(axe.itemLevelText), "LEVEL 1");
    EXPECT_EQ(Shown(axe.experienceAmountText), "+5XP");
    EXPECT_EQ(axe.upgradeBuyText->String(), "150");
    // The raw string carries the colour markup, while the plain text below is what the player
    // reads.
    EXPECT_EQ(Shown(axe.itemProfitText), "INCREASE FROM 1 TO <color=\"green\">2</color>");
    EXPECT_EQ(axe.itemProfitText->PlainText(), "INCREASE FROM 1 TO 2");
    EXPECT_FALSE(axe.upgradeBuyButton->Interactable);
    EXPECT_TRUE(DrawsPadlockOn(*axe.upgradeBuyButton));
    EXPECT_TRUE(axe.upgradeFreeButton->IsVisible());
    EXPECT_EQ(axe.itemIcon->Sprite, "upgrade_axe_force");
    EXPECT_TRUE(Row(0).GetGameObject().IsActiveSelf());

    Router().Close();
    // Exactly the price must be enough. The row is then fetched anew, as the reference above
    // belongs to the earlier opening.
    Coins() = 150;
    Router().Navigate();
    EXPECT_TRUE(Row(0).GetParts().upgradeBuyButton->Interactable);
    EXPECT_FALSE(DrawsPadlockOn(*Row(0).GetParts().upgradeBuyButton));
}

TEST_F(UpgradeShopTest, TheLastLevelShowsMaxWithoutExperienceProfitOrButtons) {
    OwnAxeForceUpTo(3);
    // Far more than any price seen here, so a lack of coins cannot be what disables the button.
    Coins() = 10000;
    Router().Navigate();
    const UpgradeItemSubPanel::Parts& axe = Row(0).GetParts();
    EXPECT_EQ(Shown(axe.itemLevelText), "LEVEL 3");
    EXPECT_EQ(axe.upgradeBuyText->String(), "MAX");
    EXPECT_EQ(Shown(axe.experienceAmountText), "<hidden>");
    EXPECT_EQ(Shown(axe.itemProfitText), "<hidden>");
    EXPECT_FALSE(axe.upgradeBuyButton->Interactable);
    EXPECT_FALSE(axe.upgradeFreeButton->IsVisible());
    EXPECT_FALSE(DrawsPadlockOn(*axe.upgradeBuyButton)) << "nothing is left to buy, so nothing is locked";

    Click(*axe.upgradeBuyButton);
    EXPECT_EQ(Coins().Value(), 10000) << "a disabled buy button does nothing";
}

TEST_F(UpgradeShopTest, TheFreeButtonNeedsAFreeLevelAndAnAvailableRewardedVideo) {
    // Axe force now has level 3 next, which is not free, while the drop magnet's next level still
    // is.
    OwnAxeForceUpTo(2);
    Router().Navigate();
    EXPECT_FALSE(Row(0).GetParts().upgradeFreeButton->IsVisible()) << "level 3 is never free";
    EXPECT_TRUE(Row(1).GetParts().upgradeFreeButton->IsVisible());

    for (bool due : {false, true}) {
        Router().Close();
        ads->RewardedVideoDue = due;
        // Always the opposite of due, so each pass lacks exactly one of the two conditions and
        // shows that neither is enough alone.
        ads->RewardedVideoLoaded = !due;
        Router().Navigate();
        EXPECT_FALSE(Row(1).GetParts().upgradeFreeButton->IsVisible()) << (due ? "not loaded" : "not due");
    }
}

TEST_F(UpgradeShopTest, BuyingRebuildsTheScreenAndClosingAfterwardsMayShowAnInterstitial) {
    // No interstitial comes in the first minute of a game.
    world.Step(CrossContextModel::ArrivalQuietTime);
    Coins() = 150;
    Router().Navigate();
    // The price takes all the coins, 150 - 150 = 0, and the digging power goes from 1 to 2. The
    // rebuilt row then offers the following level for 250.
    Click(*Row(0).GetParts().upgradeBuyButton);
    EXPECT_EQ(Coins().Value(), 0);
    EXPECT_EQ(context->PlayerModel->MainDigTool->Power, 2);
    EXPECT_TRUE(Router().IsNavigated);
    EXPECT_TRUE(Router().IsAnyUpgradeCompleted);
    ASSERT_EQ(Panel().Rows().size(), 2u) << "the old rows are gone from the list";
    EXPECT_EQ(Shown(Row(0).GetParts().itemLevelText), "LEVEL 2");
    EXPECT_EQ(Row(0).GetParts().upgradeBuyText->String(), "250");
    // The list is replaced at once, but the old rows' objects leave the scene only after a frame.
    Frame();
    EXPECT_EQ(Panel().GetParts().upgradesRoot->Children().size(), 2u) << "and from the scene";

    Click(*Panel().GetParts().closeButton);
    EXPECT_FALSE(Router().IsNavigated);
    EXPECT_FALSE(Panel().GetGameObject().IsActiveSelf());
    EXPECT_EQ(ads->InterstitialsShown, 1);
}

TEST_F(UpgradeShopTest, ClosingAfterOnlyLookingShowsNoInterstitialAndTheCloseButtonKeepsOneListener) {
    Router().Navigate();
    // Navigating twice without closing must not add a second listener; closing then takes the one
    // away.
    Router().Navigate();
    EXPECT_EQ(Panel().GetParts().closeButton->Clicked.Count(), 1u);
    Click(*Panel().GetParts().closeButton);
    EXPECT_EQ(ads->InterstitialsShown, 0);
    EXPECT_EQ(Panel().GetParts().closeButton->Clicked.Count(), 0u);
}

// The free level is the reward of a video watched to its end, and of nothing less.
TEST_F(UpgradeShopTest, AFreeUpgradeIsGrantedOnlyForAVideoWatchedToTheEnd) {
    struct Case {
        const char* name;
        bool loaded, showFails;
        std::optional<bool> closedWatched; // none: no video ran
        bool granted;
    };
    const Case cases[] = {
        {"watched to the end", true, false, true, true},
        {"closed early", true, false, false, false},
        {"the show fails", true, true, std::nullopt, false},
        {"no video loaded", false, false, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes what the row before may have granted, so each case starts with the level unowned
        // and the magnet's power at 1.
        context->UpgradesModel->GetUpgrade(UpgradeKind::DropMagnet, 2)->IsPurchased = false;
        context->UpgradesModel->RecalculateUpgrades();
        context->PlayerModel->MagnetResourcesPower = 1.0f;
        ads->RewardedVideoLoaded = c.loaded;
        ads->RewardedVideoShowFails = c.showFails;
        // Counts are taken before each case, so the checks below compare changes and do not depend
        // on earlier rows.
        const std::size_t listeners = ads->RewardedVideoListeners();
        const std::size_t freeEvents = analytics->EventsNamed("CompleteUpgrade").size();
        Router().Navigate();
        // Called directly, not by a tap, because the button is hidden when no video is loaded and
        // that case must be reached too.
        Router().FreeUpgradeCallback(UpgradeKind::DropMagnet);
        EXPECT_FLOAT_EQ(context->PlayerModel->MagnetResourcesPower, 1.0f) << "not before the video is over";
        if (c.closedWatched) {
            ads->CloseRewardedVideo(*c.closedWatched);
        }
        EXPECT_FLOAT_EQ(context->PlayerModel->MagnetResourcesPower, c.granted ? 2.0f : 1.0f);
        EXPECT_EQ(analytics->EventsNamed("CompleteUpgrade").size(), freeEvents + (c.granted ? 1 : 0));
        // The first row leaves this true and the later ones expect false, so closing and opening
        // again has to clear it.
        EXPECT_EQ(Router().IsAnyUpgradeCompleted, c.granted);
        // Whatever the outcome, the listener added for the video must be gone, or a later video
        // could grant this level again.
        EXPECT_EQ(ads->RewardedVideoListeners(), listeners);
        EXPECT_EQ(Coins().Value(), 0);
        Router().Close();
    }
    // Only the first of the four rows grants anything, so one event remains in all, marked as not
    // paid.
    ASSERT_EQ(analytics->EventsNamed("CompleteUpgrade").size(), 1u);
    EXPECT_EQ(analytics->EventsNamed("CompleteUpgrade")[0].Parameter("IsPaid"), "False");
}

} // namespace
