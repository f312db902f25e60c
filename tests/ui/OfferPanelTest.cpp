/*
 * Shows the offer panel in a game scene and reads its widgets back to check texts, tints, buttons
 * and the gain line. The base fixture fills the panel's arguments by hand and counts accepts and
 * cancels through delegates; the derived one works the gain out from an offer and the game's
 * current state. Both keep a pointer to the shown panel, and reading the parts goes through it, so
 * a panel has to be shown first. Some checks open the panel through the router or the offer flow
 * instead, to cover the path the game takes.
 */
#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "models/DropModel.h"
#include "models/GameDropModel.h"
#include "models/GameOffersModel.h"
#include "offers/OfferGain.h"
#include "ui/OfferPanel.h"
#include "ui/OfferRouter.h"

namespace {

class OfferPanelTest : public GameSceneFixture {
protected:
    void Show(OfferKind kind, int amount, bool acceptAvailable = true) {
        auto args = std::make_shared<OfferPanelArgs>();
        args->Kind = kind;
        args->Amount = amount;
        args->IsAcceptAvailable = acceptAvailable;
        // The delegate is given the address of a fixture member, which lives as long as the test,
        // so a click long after Show has returned still finds its callable.
        args->AcceptClickedEvent = engine::Delegate<void()>::FromCallable(&_accept);
        args->CancelClickedEvent = engine::Delegate<void()>::FromCallable(&_cancel);
        ui->ShowPanel<OfferPanel>(std::move(args));
        panel = ui->GetPanel<OfferPanel>();
    }
    // Needs the panel pointer to be set, by Show or by hand after the router opened the panel; it
    // is null until then.
    const OfferPanel::Parts& Parts() const { return panel->GetParts(); }

    OfferPanel* panel = nullptr;
    int accepts = 0;
    int cancels = 0;

private:
    std::function<void()> _accept = [this] {
        ++accepts;
    };
    std::function<void()> _cancel = [this] {
        ++cancels;
    };

protected:
    // Protected because a TEST_F body is a subclass of the fixture and cannot reach the private
    // callables above. It raises the same counter as a direct accept.
    std::function<void()> _acceptThroughRouter = [this] {
        ++accepts;
    };
};

TEST_F(OfferPanelTest, CaptionsMarksAndTintsFollowTheOffersKind) {
    struct Case {
        // A plain int lets the table hold 7, which has no texts of its own: its title is expected
        // to fall back to the number, "7".
        int kind;
        const char* title;
        const char* description;
        const char* accept;
        const char* cancel;
        bool multiplier;
    };
    const Case cases[] = {
        {0, "LONG AXE", "FOR 1 MINUTE", "GET IT", "CLOSE", false},
        {1, "GOLDEN AXE", "FOR 1 MINUTE", "GET IT", "CLOSE", false},
        {2, "FREE COINS", "60", "DOUBLE", "SIMPLE TAKE", true},
        {3, "WELCOME BACK", "", "DOUBLE", "SIMPLE TAKE", true},
        {4, "EXCHANGE RATE", "", "DOUBLE", "CLOSE", true},
        {7, "7", "", "ACCEPT", "CLOSE", false},
    };
    for (const Case& c : cases) {
        // The amount is 60 for every row, but only kind 2 is expected to print it bare, as its
        // description "60".
        Show(static_cast<OfferKind>(c.kind), 60);
        EXPECT_EQ(Parts().titleText->String(), c.title) << c.kind;
        EXPECT_EQ(Parts().descriptionText->String(), c.description) << c.kind;
        EXPECT_EQ(Parts().acceptText->String(), c.accept) << c.kind;
        EXPECT_EQ(Parts().cancelText->String(), c.cancel) << c.kind;
        EXPECT_EQ(Parts().multiplierIcon->IsVisible(), c.multiplier) << c.kind;
        EXPECT_TRUE(Parts().adsIcon->IsVisible()) << c.kind;
        // Colours and icons are looked up by kind, so the row with 7 is left out and no element is
        // read for it.
        if (c.kind < 5) {
            EXPECT_EQ(Parts().frame->GetColor(), Parts().frameColors[static_cast<std::size_t>(c.kind)]);
            EXPECT_EQ(Parts().cancelImage->GetColor(),
                      Parts().cancelColors[static_cast<std::size_t>(c.kind)]);
            EXPECT_EQ(Parts().iconImage->Sprite, Parts().icons[static_cast<std::size_t>(c.kind)]);
        }
        ui->ClosePanel<OfferPanel>();
    }
}

TEST_F(OfferPanelTest, ButtonsReportWithoutClosingAndReopeningLeavesOneListenerEach) {
    Show(OfferKind::DoubleTreasureChest, 60);
    ui->ClosePanel<OfferPanel>();
    // Had the first opening left its listeners behind, the counts below would be 2 and one tap
    // would report twice.
    Show(OfferKind::DoubleTreasureChest, 60);
    EXPECT_EQ(Parts().acceptButton->Clicked.Count(), 1u);
    EXPECT_EQ(Parts().cancelButton->Clicked.Count(), 1u);

    Click(*Parts().acceptButton);
    EXPECT_EQ(accepts, 1);
    EXPECT_TRUE(panel->IsActiveAndEnabled()) << "the panel never closes itself";
    Click(*Parts().cancelButton);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(accepts, 1);
}

// Without a video the accept button is drawn off and a tap on it does nothing; the router switches
// it on the open panel as videos come and go.
TEST_F(OfferPanelTest, TheAcceptButtonIsOffWhileNoVideoIsAvailable) {
    Show(OfferKind::DoubleTreasureChest, 60, false);
    EXPECT_FALSE(Parts().acceptButton->Interactable);
    EXPECT_TRUE(DrawsPadlockOn(*Parts().acceptButton));
    Click(*Parts().acceptButton);
    EXPECT_EQ(accepts, 0);
    Click(*Parts().cancelButton);
    EXPECT_EQ(cancels, 1) << "the plain share stays within reach";
    ui->ClosePanel<OfferPanel>();

    OfferRouter& router = *context->OfferRouter;
    // Set before Navigate, so the panel has to open with accept already off; the later calls
    // change it while it is open.
    router.SetAcceptAvailable(false);
    router.AcceptCallback = engine::Delegate<void()>::FromCallable(&_acceptThroughRouter);
    router.Navigate();
    // The router opened this panel, not Show, so the fixture's pointer is fetched here.
    panel = ui->GetPanel<OfferPanel>();
    EXPECT_FALSE(Parts().acceptButton->Interactable);
    router.SetAcceptAvailable(true);
    EXPECT_TRUE(Parts().acceptButton->Interactable);
    EXPECT_FALSE(DrawsPadlockOn(*Parts().acceptButton));
    Click(*Parts().acceptButton);
    EXPECT_EQ(accepts, 1);
    router.SetAcceptAvailable(false);
    EXPECT_FALSE(Parts().acceptButton->Interactable);
    EXPECT_TRUE(DrawsPadlockOn(*Parts().acceptButton));
    router.Close();
}

// Beside the design's texts each offer says what it gives: the axes' power and reach against the
// axe in hand and for how long, a chest's coins and the welcome back's wood plain and doubled, the
// exchange's rate and the doubled one; a chest's and a welcome back's figures carry their picture.
class OfferGainTest : public OfferPanelTest {
protected:
    // Returns the gain text and leaves the icon's name in gainIcon. Hidden widgets read as
    // "<hidden>", so text left in an invisible widget cannot pass for a shown one. No click
    // delegates are set: these panels are only read.
    std::string GainShownFor(OfferKind kind, int amount) {
        Offer offer;
        offer.Kind = kind;
        offer.Amount = amount;
        auto args = std::make_shared<OfferPanelArgs>();
        args->Kind = kind;
        args->Amount = amount;
        // The gain is worked out at this moment from the context, so drops must be lying before
        // the call.
        args->Gain = GainOf(*context, offer);
        ui->ShowPanel<OfferPanel>(std::move(args));
        panel = ui->GetPanel<OfferPanel>();
        const std::string shown = Parts().gainText->IsVisible() ? Parts().gainText->PlainText() : "<hidden>";
        gainIcon = Parts().gainIcon->IsVisible() ? Parts().gainIcon->Sprite : "<hidden>";
        ui->ClosePanel<OfferPanel>();
        return shown;
    }
    void Lying(DropKind kind, int amount) {
        auto drop = std::make_unique<DropModel>();
        drop->Kind = kind;
        drop->Amount = amount;
        context->DropModel->PlacedDrop.push_back(std::move(drop));
    }
    std::string gainIcon;
};

TEST_F(OfferGainTest, EachOfferSaysWhatItGives) {
    // The welcome back counts the loose wood, 2 + 3 = 5, doubled 10. Were the pack included, it
    // would read 15 and 30.
    Lying(DropKind::Wood, 2);
    Lying(DropKind::Wood, 3);
    Lying(DropKind::WoodPack, 10); // picked up for nothing
    // Three chest units give 90 coins and the two in the flow test below give 60, so a unit is
    // worth 30 here.
    EXPECT_EQ(GainShownFor(OfferKind::DoubleTreasureChest, 3), "90 COINS, DOUBLED 180");
    EXPECT_EQ(gainIcon, "coin");
    EXPECT_EQ(GainShownFor(OfferKind::DoubleCollectedResources, 1), "5 WOOD, DOUBLED 10");
    EXPECT_EQ(gainIcon, "wood");
    EXPECT_EQ(GainShownFor(OfferKind::DoubleExchangeRate, 1),
              "10 WOOD \u2192 5 COINS, DOUBLED \u2192 10 FOR 30 S");
    EXPECT_EQ(GainShownFor(OfferKind::GoldenAxeForTime, 1), "POWER 1 \u2192 2 \u00B7 REACH 1 \u00B7 60 S");
    EXPECT_EQ(GainShownFor(OfferKind::LongAxeForTime, 1), "REACH 1 \u2192 2 \u00B7 POWER 1 \u00B7 60 S");
    EXPECT_EQ(GainShownFor(static_cast<OfferKind>(7), 1), "<hidden>");
    EXPECT_EQ(gainIcon, "<hidden>");
}

// The offer flow hands the panel the figures of the offer it presents.
TEST_F(OfferGainTest, TheFlowShowsThePresentedOffersGain) {
    context->OffersModel->AddOffer(OfferKind::DoubleTreasureChest, 2);
    // The bound makes a flow that never opens the panel fail at the assertion below instead of
    // looping for ever.
    for (int i = 0; i < 400 && !context->OfferRouter->IsOpen(); ++i) {
        Frame();
    }
    ASSERT_TRUE(context->OfferRouter->IsOpen());
    EXPECT_EQ(ui->GetPanel<OfferPanel>()->GetParts().gainText->PlainText(), "60 COINS, DOUBLED 120");
}

} // namespace
