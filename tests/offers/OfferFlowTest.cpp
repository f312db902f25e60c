/*
 * Plays offers through from the list to the grant in a running game scene, with fake ads and
 * recorded analytics events. A frame picks the first pending offer, pauses the game and opens the
 * panel; the tests press its buttons through the router's callbacks. An answer that starts an ad
 * is held until that ad is over, while a decline without one is ready at once. The next frame
 * grants the share, removes the offer and resumes the game or presents the next offer. So a test
 * reads its starting amounts before the answer and runs a frame before it checks the result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "loop/GameContext.h"
#include "models/DigToolKind.h"
#include "models/GameDropModel.h"
#include "models/GameOffersModel.h"
#include "models/GamePlayerModel.h"
#include "offers/FakeAdServices.h"
#include "offers/OfferFlow.h"
#include "ui/OfferRouter.h"
#include "world/ResourceKind.h"

namespace fs = std::filesystem;

namespace {

constexpr float FrameSeconds = 1.0f / 30;

// Counts what the flow asks of the panel.
class SpyOfferRouter : public OfferRouter {
public:
    using OfferRouter::OfferRouter;
    int Navigations = 0;
    int Closes = 0;
    // Both overrides pass the call on to the real router, so IsOpen and the callbacks work as in
    // the game.
    void Navigate() override {
        ++Navigations;
        OfferRouter::Navigate();
    }
    void Close() override {
        ++Closes;
        OfferRouter::Close();
    }
};

// A game scene whose shared context talks to a fake ad service and a recording analytics service.
class OfferFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("ti-offers-" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        world.Get<engine::Platform>().SetDataDirectory(_dir);
        world.RegisterScene("Game",
                            [](engine::World& w) { w.CreateObject("Game").AddComponent<GameContext>(); });
        world.LoadScene("Game");
        context = world.FindObjectOfType<GameContext>();

        CrossContext& shared = context->SharedContext();
        // The fakes go in before the first frame, so what the start step takes from the shared
        // context is already fake.
        _fakes.Install(shared);
        ads = _fakes.ads;
        analytics = _fakes.analytics;
        adTiming = _fakes.adTiming;

        auto spy = std::make_unique<SpyOfferRouter>(*context);
        // The context owns the spy; this pointer only looks at it and is invalid once the scene
        // ends.
        router = spy.get();
        context->OfferRouter = std::move(spy);

        Frame(); // the start step and the first frame
        ASSERT_FALSE(context->IsPaused());
    }
    void TearDown() override {
        // The world ends while _fakes still holds the real services, so listeners that reach back
        // to them find them alive.
        world.Shutdown();
        fs::remove_all(_dir);
    }

    void Frame() { world.Step(FrameSeconds); }
    void FramesFor(float seconds) {
        // Runs whole frames until their sum reaches the time, so it rounds up: half a frame's time
        // still takes one frame.
        for (float t = 0; t < seconds; t += FrameSeconds) {
            Frame();
        }
    }
    // Goes through context at each call and so finds the new model after a restart.
    GameOffersModel& Offers() { return *context->OffersModel; }
    int Coins() { return context->PlayerModel->GetResource(ResourceKind::Coins).Amount.Value(); }
    int Experience() { return context->PlayerModel->Experience.Value(); }

    // Adds an offer and lets the next frame present it.
    Offer& Present(OfferKind kind, int amount = 1) {
        // Works only while no other offer has the panel. The returned reference ends when the
        // offer is applied and removed, so tests do not read it after that frame.
        Offer& offer = Offers().AddOffer(kind, amount);
        Frame();
        EXPECT_EQ(offer.State, OfferState::Presented);
        return offer;
    }
    // Presses the button as the panel would. An offer must have been presented before, since
    // presenting fills the router.
    void Accept() { router->AcceptCallback(); }
    void Cancel() { router->CancelCallback(); }
    // Wood lying far from the avatar, so only an offer picks it up.
    void PlaceWoodFarAway(int amount) {
        DropModel& wood =
            context->DropModel->RegisterDrop(DropKind::Wood, {50.0f, 0.0f, 50.0f}, amount, false);
        context->DropModel->PlaceDrop(wood);
        wood.PickupPosition = {50.0f, 0.0f, 50.0f};
        wood.SpawnTime = context->Tick();
    }
    // Ends the game scene, which saves, and starts it again from the save.
    void Restart() {
        world.LoadScene("Game");
        // The old context, its offers and its spy end with the load. The shared context stays and
        // with it the fake services; the new scene brings its own router, so tests reach it as
        // context->OfferRouter.
        context = world.FindObjectOfType<GameContext>();
        router = nullptr;
    }
    std::vector<Offer*> OffersOfKind(OfferKind kind) {
        std::vector<Offer*> found;
        for (const auto& offer : Offers().Offers) {
            if (offer->Kind == kind) {
                found.push_back(offer.get());
            }
        }
        return found;
    }
    // Lets the scene's first seconds pass, in which an offer waits for the ad service's first video.
    void PastTheStartUp() { FramesFor(OfferVideoStartupWait); }
    std::string LastActivation() {
        auto events = analytics->EventsNamed("ActivateOffer");
        // An empty text stands for no activation yet, so a comparison fails instead of reading
        // from an empty list.
        return events.empty() ? "" : events.back().Parameter("State");
    }

    engine::World world;
    GameContext* context = nullptr;
    FakeAdsManager* ads = nullptr;
    RecordingAnalyticsManager* analytics = nullptr;
    CrossContextModel* adTiming = nullptr;
    SpyOfferRouter* router = nullptr;

private:
    fs::path _dir;
    FakeSharedServices _fakes;
};

} // namespace

TEST_F(OfferFlowTest, PresentingPausesFillsTheRouterAndReportsOnce) {
    Offer& offer = Present(OfferKind::DoubleTreasureChest, 2);
    EXPECT_TRUE(context->IsPaused());
    EXPECT_EQ(router->Kind, OfferKind::DoubleTreasureChest);
    // The panel shows coins, not chests: 2 × 30.
    EXPECT_EQ(router->Amount, 60);
    EXPECT_EQ(router->Navigations, 1);
    EXPECT_TRUE(router->IsOpen());
    ASSERT_EQ(analytics->EventsNamed("PresentOffer").size(), 1u);
    EXPECT_EQ(analytics->EventsNamed("PresentOffer")[0].Parameter("Kind"), "DoubleTreasureChest");

    FramesFor(1.0f);
    EXPECT_EQ(offer.State, OfferState::Presented);
    EXPECT_EQ(router->Navigations, 1) << "a presented offer is not presented again";
}

// Offers queue for the panel in creation order; the game stays paused until the last is applied.
TEST_F(OfferFlowTest, AnOfferWaitsForThePanelUntilTheOfferOnItIsAnswered) {
    // With no interstitial due a cancelled offer is ready at once, so one frame can apply it and
    // present the next.
    ads->InterstitialDue = false;
    Offer& first = Offers().AddOffer(OfferKind::LongAxeForTime, 1);
    Offer& second = Offers().AddOffer(OfferKind::DoubleExchangeRate, 1);
    Frame();
    FramesFor(1.0f);
    EXPECT_EQ(first.State, OfferState::Presented);
    EXPECT_EQ(second.State, OfferState::Pending);
    EXPECT_EQ(router->Kind, OfferKind::LongAxeForTime);
    EXPECT_EQ(router->Navigations, 1);

    Cancel();
    // One frame does both: it applies and removes the first offer and presents the second. The
    // reference first is no longer valid after it.
    Frame();
    ASSERT_EQ(Offers().Offers.size(), 1u);
    EXPECT_EQ(second.State, OfferState::Presented);
    EXPECT_EQ(router->Kind, OfferKind::DoubleExchangeRate);
    EXPECT_TRUE(context->IsPaused());

    Cancel();
    Frame();
    EXPECT_TRUE(Offers().Offers.empty());
    EXPECT_FALSE(context->IsPaused());
}

TEST_F(OfferFlowTest, ApplyingAnOfferKeepsTheGamePausedForTheOfferOnThePanel) {
    Offer& ready = Offers().AddOffer(OfferKind::DoubleTreasureChest, 1);
    // An offer already answered and watched is granted without the panel, here the plain 1 × 30
    // coins, in the same frame that presents the axe. Resuming after the grant without looking for
    // the other offer would let the game run under an open panel.
    ready.State = OfferState::Declined | OfferState::AdsWatched;
    Offers().AddOffer(OfferKind::GoldenAxeForTime, 1);
    int coins = Coins();
    Frame();
    EXPECT_EQ(Coins(), coins + 30);
    ASSERT_EQ(Offers().Offers.size(), 1u);
    EXPECT_EQ(Offers().Offers[0]->State, OfferState::Presented);
    EXPECT_TRUE(router->IsOpen());
    EXPECT_TRUE(context->IsPaused());
}

TEST_F(OfferFlowTest, DecliningWithNoInterstitialDueGrantsThePlainShareOnTheNextFrame) {
    ads->InterstitialDue = false;
    Offer& offer = Present(OfferKind::DoubleTreasureChest, 2);
    int coins = Coins(), experience = Experience();

    Cancel();
    // The offer is ready straight from the button, but coins and experience move only with the
    // frame: 2 × 30 coins and 1 experience for each chest.
    EXPECT_EQ(offer.State, OfferState::Declined | OfferState::AdsWatched);
    EXPECT_FALSE(router->IsOpen());
    EXPECT_EQ(ads->InterstitialsShown, 0);

    Frame();
    EXPECT_EQ(Coins(), coins + 60);
    EXPECT_EQ(Experience(), experience + 2);
    EXPECT_EQ(LastActivation(), "Declined");
    EXPECT_TRUE(Offers().Offers.empty());
    EXPECT_FALSE(context->IsPaused());
}

TEST_F(OfferFlowTest, DecliningWithAnInterstitialDueWaitsForItAndConsumesItsFlag) {
    // No interstitial comes in the first minute of a game.
    world.Step(CrossContextModel::ArrivalQuietTime);
    Offer& offer = Present(OfferKind::DoubleTreasureChest, 1);
    int coins = Coins();

    // Unlike a decline without an ad, this one gets no AdsWatched yet: the raised flag is what
    // tells the next frame that the ad has been shown.
    Cancel();
    EXPECT_EQ(ads->InterstitialsShown, 1);
    EXPECT_EQ(offer.State, OfferState::Declined);
    EXPECT_TRUE(adTiming->IsInterstitialShown.Value());

    Frame();
    EXPECT_EQ(Coins(), coins + 30);
    // The flag is lowered with the grant, or it could decide the next decline before its own ad.
    EXPECT_FALSE(adTiming->IsInterstitialShown.Value());
    EXPECT_EQ(LastActivation(), "Declined");
    EXPECT_FALSE(context->IsPaused());
}

TEST_F(OfferFlowTest, AcceptingAndWatchingToTheEndGrantsTheDoubledShare) {
    Offer& offer = Present(OfferKind::DoubleTreasureChest, 1);
    int coins = Coins(), experience = Experience();

    Accept();
    EXPECT_EQ(ads->RewardedVideosShown, 1);
    EXPECT_EQ(offer.State, OfferState::Accepted);
    FramesFor(20.0f);
    EXPECT_EQ(offer.State, OfferState::Accepted) << "a running video is waited for as long as it runs";
    EXPECT_TRUE(context->IsPaused());

    ads->CloseRewardedVideo(true);
    Frame();
    EXPECT_FALSE(router->IsOpen());
    // The doubled share is 1 × 30 × 2 coins, and the experience doubles along with it, from 1 to
    // 2.
    EXPECT_EQ(Coins(), coins + 60);
    EXPECT_EQ(Experience(), experience + 2);
    EXPECT_EQ(LastActivation(), "Accepted");
    EXPECT_TRUE(Offers().Offers.empty());
    EXPECT_FALSE(context->IsPaused());
    // Both flags of the video are used up, so the next offer starts without them.
    EXPECT_FALSE(adTiming->IsRewardedVideoShown.Value());
    EXPECT_FALSE(adTiming->IsRewardedVideoWatched.Value());
}

TEST_F(OfferFlowTest, AVideoClosedEarlyCountsAsADecline) {
    struct Case {
        OfferKind kind;
        int coins;
    };
    // A declined chest still pays its plain 30, a declined axe gives nothing and leaves the wood
    // axe in hand.
    for (Case c : {Case{OfferKind::DoubleTreasureChest, 30}, Case{OfferKind::GoldenAxeForTime, 0}}) {
        SCOPED_TRACE(EnumToString(c.kind));
        Present(c.kind, 1);
        int coins = Coins();
        Accept();
        ads->CloseRewardedVideo(false);
        Frame();
        EXPECT_EQ(Coins(), coins + c.coins);
        EXPECT_EQ(context->PlayerModel->ActiveDigTool->Kind, DigToolKind::WoodAxe);
        EXPECT_EQ(LastActivation(), "Declined");
        EXPECT_FALSE(adTiming->IsRewardedVideoDeclined.Value());
    }
}

// Without a video to start, accepting does nothing: the offer stays on the panel, answerable, and
// only the plain share can be taken.
TEST_F(OfferFlowTest, WithoutAVideoToStartOnlyThePlainShareCanBeTaken) {
    struct Case {
        const char* name;
        bool due, loaded, showFails;
    };
    const Case cases[] = {
        {"no video due", false, true, false},
        {"no video loaded", true, false, false},
        {"the show fails", true, true, true},
    };
    ads->InterstitialDue = false;
    // Within the start-up time an offer without a loaded video stays pending, and Present would
    // fail.
    PastTheStartUp();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ads->RewardedVideoDue = c.due;
        ads->RewardedVideoLoaded = c.loaded;
        ads->RewardedVideoShowFails = c.showFails;
        Offer& offer = Present(OfferKind::DoubleTreasureChest, 1);
        // The button asks whether a video is due and loaded. A show that fails is known only after
        // the press, so in the third case the button is available and the press still does
        // nothing.
        EXPECT_EQ(router->IsAcceptAvailable(), c.showFails) << "the accept button says so up front";
        // Counted before the press: whatever an attempt subscribes it has to take back when no
        // video starts.
        const std::size_t listeners = ads->RewardedVideoListeners();
        int coins = Coins();

        Accept();
        FramesFor(10.0f);
        ASSERT_TRUE(Offers().Contains(&offer)) << "not applied";
        EXPECT_EQ(offer.State, OfferState::Presented);
        EXPECT_TRUE(router->IsOpen());
        EXPECT_TRUE(context->IsPaused());
        EXPECT_EQ(Coins(), coins);
        EXPECT_EQ(ads->RewardedVideoListeners(), listeners) << "nobody waits for a video that never ran";

        Cancel();
        Frame();
        EXPECT_EQ(Coins(), coins + 30);
        EXPECT_EQ(LastActivation(), "Declined");
        EXPECT_TRUE(Offers().Offers.empty());
        EXPECT_FALSE(context->IsPaused());
    }
}

// The accept button follows the ad service while the offer is on the panel: a video that loads
// makes it available, one that is used up elsewhere takes it away.
TEST_F(OfferFlowTest, TheAcceptButtonFollowsWhetherAVideoIsLoaded) {
    PastTheStartUp();
    ads->RewardedVideoLoaded = false;
    Present(OfferKind::DoubleTreasureChest, 1);
    // No extra frame is needed, as the one that presents sets the button too; the later changes
    // show after the next frame.
    EXPECT_FALSE(router->IsAcceptAvailable());
    ads->RewardedVideoLoaded = true;
    Frame();
    EXPECT_TRUE(router->IsAcceptAvailable());
    ads->RewardedVideoLoaded = false;
    Frame();
    EXPECT_FALSE(router->IsAcceptAvailable());
}

// Leftover flags of earlier ads (an interstitial after opening a building, a free upgrade's video
// watched or closed early, an earlier offer's video) decide nothing: the answer waits for its own
// video and takes its outcome.
TEST_F(OfferFlowTest, AnAnswerIsDecidedByTheAdItStartedAndByNoEarlierOne) {
    struct Leftover {
        const char* name;
        bool interstitial, videoShown, watched, declined;
    };
    const Leftover leftovers[] = {
        {"an interstitial", true, false, false, false},
        {"a video watched to the end", false, true, true, false},
        {"a video closed early", false, true, false, true},
        {"a video still running", false, true, false, false},
    };
    // Four leftovers with two outcomes give eight rounds, so each leftover is met by both endings
    // of the offer's own video.
    for (const Leftover& leftover : leftovers) {
        for (bool watched : {true, false}) {
            SCOPED_TRACE(std::string(leftover.name) +
                         (watched ? ", own video watched" : ", own video skipped"));
            // Set before the offer is presented, as an earlier ad would leave them. The wait that
            // begins with the accept must not count them, or its first frame would take an old
            // outcome for its own.
            adTiming->IsInterstitialShown = leftover.interstitial;
            adTiming->IsRewardedVideoShown = leftover.videoShown;
            adTiming->IsRewardedVideoWatched = leftover.watched;
            adTiming->IsRewardedVideoDeclined = leftover.declined;
            Offer& offer = Present(OfferKind::DoubleTreasureChest, 1);
            int coins = Coins();
            Accept();
            // A second of frames is ample for a leftover flag to be mistaken for the answer. The
            // offer must still be in the list before its state is read.
            FramesFor(1.0f);
            ASSERT_TRUE(Offers().Contains(&offer)) << "not applied before its own video ended";
            EXPECT_EQ(offer.State, OfferState::Accepted);
            EXPECT_EQ(Coins(), coins);
            EXPECT_TRUE(router->IsOpen());

            ads->CloseRewardedVideo(watched);
            Frame();
            EXPECT_EQ(Coins(), coins + (watched ? 60 : 30));
            EXPECT_EQ(LastActivation(), watched ? "Accepted" : "Declined");
            EXPECT_TRUE(Offers().Offers.empty());
        }
    }
}

// A decline costs an interstitial only when one can be shown; otherwise it is applied at once.
TEST_F(OfferFlowTest, ADeclineWhoseInterstitialCannotBeShownIsAppliedAtOnce) {
    struct Case {
        const char* name;
        bool loaded, showFails;
    };
    for (Case c : {Case{"not loaded", false, false}, Case{"the show fails", true, true}}) {
        SCOPED_TRACE(c.name);
        ads->InterstitialLoaded = c.loaded;
        ads->InterstitialShowFails = c.showFails;
        Present(OfferKind::DoubleTreasureChest, 1);
        int coins = Coins();
        Cancel();
        EXPECT_FALSE(router->IsOpen());
        Frame();
        EXPECT_TRUE(Offers().Offers.empty());
        EXPECT_EQ(Coins(), coins + 30);
        EXPECT_FALSE(context->IsPaused());
        EXPECT_EQ(ads->InterstitialsShown, 0);
    }
}

TEST_F(OfferFlowTest, GrantsFollowTheKindAndTheAnswer) {
    ads->InterstitialDue = false;
    for (bool accepted : {true, false}) {
        for (OfferKind kind :
             {OfferKind::LongAxeForTime, OfferKind::GoldenAxeForTime, OfferKind::DoubleExchangeRate}) {
            SCOPED_TRACE(EnumToString(kind) + (accepted ? " accepted" : " declined"));
            // The rounds share one player and one model, so the tool and the doubled period are
            // put back; otherwise an accepted round would show through in a declined one.
            context->PlayerModel->SelectMainDigTool();
            Offers().DoubleExchangeRateActivationTime = 0.0f;
            Present(kind, 1);
            int experience = Experience();
            if (accepted) {
                Accept();
                ads->CloseRewardedVideo(true);
            } else {
                Cancel();
            }
            Frame();
            DigToolKind tool = context->PlayerModel->ActiveDigTool->Kind;
            // The field holds the end of the period, so a time ahead of now means it is running
            // and the 0 set above means it is not.
            bool doubled = Offers().DoubleExchangeRateActivationTime > context->Tick();
            bool isAxe = kind != OfferKind::DoubleExchangeRate;
            // A decline and the exchange rate both leave the wood axe; only an accepted axe offer
            // changes the tool.
            EXPECT_EQ(tool, !accepted || !isAxe                 ? DigToolKind::WoodAxe
                            : kind == OfferKind::LongAxeForTime ? DigToolKind::LongAxe
                                                                : DigToolKind::GoldenAxe);
            EXPECT_EQ(doubled, accepted && !isAxe);
            EXPECT_EQ(Experience(), experience + (accepted && isAxe ? 2 : 0));
            EXPECT_EQ(LastActivation(), accepted ? "Accepted" : "Declined");
        }
    }
}

TEST_F(OfferFlowTest, TheCollectedResourcesOfferPicksUpAllLyingWoodOnceOrTwice) {
    ads->InterstitialDue = false;
    for (auto [accepted, gained] : {std::pair{true, 6}, std::pair{false, 3}}) {
        SCOPED_TRACE(accepted ? "accepted" : "declined");
        PlaceWoodFarAway(3);
        // Read with the wood lying there: a yes then brings 3 × 2 = 6, a no 3.
        int before = context->PlayerModel->GetResource(ResourceKind::Wood).Amount.Value();
        Present(OfferKind::DoubleCollectedResources, 1);
        if (accepted) {
            Accept();
            ads->CloseRewardedVideo(true);
        } else {
            Cancel();
        }
        Frame();
        EXPECT_EQ(context->PlayerModel->GetResource(ResourceKind::Wood).Amount.Value(), before + gained);
        // The wood is gone after either answer, so the second round counts only its own 3.
        EXPECT_TRUE(context->DropModel->PlacedDrop.empty());
    }
}

TEST_F(OfferFlowTest, ARewardedVideoClosingWithNoAnsweredOfferChangesNoOffer) {
    Present(OfferKind::DoubleTreasureChest, 1);
    Accept();
    Accept(); // a second press must neither start a second video nor leave a second listener behind
    EXPECT_EQ(ads->RewardedVideosShown, 1);
    ads->CloseRewardedVideo(true);
    Frame();
    ASSERT_TRUE(Offers().Offers.empty());
    EXPECT_EQ(analytics->EventsNamed("ActivateOffer").size(), 1u);

    Offer& next = Present(OfferKind::GoldenAxeForTime, 1);
    // The panel's offer has no answer yet, so the outcome of a video it did not start must pass it
    // by.
    ads->CloseRewardedVideo(true); // for instance a free upgrade's video
    Frame();
    EXPECT_EQ(next.State, OfferState::Presented);
    EXPECT_TRUE(router->IsOpen());
    EXPECT_TRUE(context->IsPaused());
}

TEST_F(OfferFlowTest, AnswersForAnOfferThatWasAlreadyAppliedAreIgnored) {
    ads->InterstitialDue = false;
    Present(OfferKind::DoubleTreasureChest, 1);
    OfferRouter::ClickCallback staleAccept = router->AcceptCallback;
    Cancel();
    Frame();
    int coins = Coins();
    // The offer has left the list, so the callback may not count on it still existing; it must
    // start no video and grant nothing.
    staleAccept();
    Frame();
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(ads->RewardedVideosShown, 0);
}

// The application was left during the advertisement: after the restart the offer is on screen
// again, and the listener of the ended scene is gone from the ad service.
TEST_F(OfferFlowTest, AnOfferSavedDuringItsAdvertisementIsPresentedAgainAfterARestart) {
    Present(OfferKind::DoubleTreasureChest, 2);
    // Taken before the press. Accepting adds the listener that waits for this answer, which has to
    // end with its scene although the ad service lives on.
    std::size_t listenersBefore = ads->RewardedVideoListeners();
    Accept();
    world.LoadScene("Game"); // the scene ends, saving, and starts again
    // From here router points at a spy that ended with the old scene, so the rest goes through
    // context->OfferRouter.
    context = world.FindObjectOfType<GameContext>();
    Frame();
    EXPECT_EQ(ads->RewardedVideoListeners(), listenersBefore + 1) << "only the show command still listens";

    ASSERT_EQ(Offers().Offers.size(), 1u);
    Offer& offer = *Offers().Offers[0];
    EXPECT_EQ(offer.State, OfferState::Presented);
    EXPECT_EQ(offer.Amount, 2);
    EXPECT_TRUE(context->IsPaused());
    EXPECT_TRUE(context->OfferRouter->IsOpen());

    ads->InterstitialDue = false;
    int coins = Coins();
    context->OfferRouter->CancelCallback();
    Frame();
    EXPECT_EQ(Coins(), coins + 60);
    EXPECT_FALSE(context->IsPaused());
}

// After a restart with wood lying about, the welcome back waits for the ad service's first video,
// so that DOUBLE can work; when none comes it is presented with the plain choice only.
TEST_F(OfferFlowTest, TheWelcomeBackOfferWaitsForAVideoToLoad) {
    for (bool videoComes : {true, false}) {
        SCOPED_TRACE(videoComes ? "a video loads" : "no video loads");
        PlaceWoodFarAway(3);
        ads->RewardedVideoLoaded = false;
        Restart();
        // One second is shorter than the start-up wait, so the offer is still held back and the
        // game runs.
        FramesFor(1.0f);
        std::vector<Offer*> welcome = OffersOfKind(OfferKind::DoubleCollectedResources);
        ASSERT_EQ(welcome.size(), 1u);
        EXPECT_EQ(welcome[0]->State, OfferState::Pending);
        EXPECT_FALSE(context->IsPaused()) << "the player plays on meanwhile";

        ads->RewardedVideoLoaded = videoComes;
        // With a video a few frames are enough. Without one the whole wait is run on top of the
        // second already spent, which is sure to pass its end.
        FramesFor(videoComes ? 0.1f : OfferVideoStartupWait);
        EXPECT_EQ(welcome[0]->State, OfferState::Presented);
        EXPECT_EQ(context->OfferRouter->IsAcceptAvailable(), videoComes);
        int wood = context->PlayerModel->GetResource(ResourceKind::Wood).Amount.Value();
        if (videoComes) {
            context->OfferRouter->AcceptCallback();
            ads->CloseRewardedVideo(true);
        } else {
            context->OfferRouter->CancelCallback();
        }
        FramesFor(0.5f);
        // The 3 wood count twice when the video was watched and once on a cancel.
        EXPECT_EQ(context->PlayerModel->GetResource(ResourceKind::Wood).Amount.Value(),
                  wood + (videoComes ? 6 : 3));
        EXPECT_TRUE(Offers().Offers.empty());
        EXPECT_FALSE(context->IsPaused());
    }
}

// However often the game restarts with wood lying about, and whatever became of the welcome back
// before (never presented, left on the panel), there is one; a save that already holds several
// from earlier runs comes back with one.
TEST_F(OfferFlowTest, RestartsLeaveOneWelcomeBackOffer) {
    PlaceWoodFarAway(3);
    for (int restart = 1; restart <= 3; ++restart) {
        // Each later pass saves the lying wood together with the offer of the pass before, and
        // both could lead to a welcome back.
        Restart();
        Frame();
        ASSERT_EQ(OffersOfKind(OfferKind::DoubleCollectedResources).size(), 1u) << "restart " << restart;
    }
    // The save now holds three of the kind, and loading has to reduce them to one.
    Offers().AddOffer(OfferKind::DoubleCollectedResources, 1);
    Offers().AddOffer(OfferKind::DoubleCollectedResources, 1);
    Restart();
    Frame();
    EXPECT_EQ(OffersOfKind(OfferKind::DoubleCollectedResources).size(), 1u);
}

// A second offer that comes while the first waits for its advertisement (a chest pulled in during
// the video, or the start-up's offers) queues behind it and has an answer and an ad of its own,
// also when an earlier ad left its flags raised.
TEST_F(OfferFlowTest, TwoOffersLessThanASecondApartAreAnsweredOneAfterTheOther) {
    for (bool firstAccepted : {true, false}) {
        SCOPED_TRACE(firstAccepted ? "first accepted" : "first declined");
        adTiming->IsInterstitialShown = true; // left by the opening of a building
        // Puts the last interstitial far into the past, so that the time since then keeps none
        // back.
        adTiming->LastInterstitialShownTime = -1000.0f;
        Offer& first = Present(OfferKind::DoubleTreasureChest, 1);
        int coins = Coins();
        firstAccepted ? Accept() : Cancel();
        FramesFor(0.5f);
        // A first offer that was accepted is in its advertisement and does not block the chest, so
        // two are listed. A declined one has been applied and removed by now, so the chest's offer
        // stands alone.
        Offers().CheckOffersForDrop(DropKind::Chest, 2);
        if (firstAccepted) {
            ASSERT_EQ(Offers().Offers.size(), 2u);
            ASSERT_EQ(Offers().Offers[0].get(), &first);
            Offer& second = *Offers().Offers[1];
            FramesFor(0.5f);
            EXPECT_EQ(first.State, OfferState::Accepted) << "its video is still running";
            EXPECT_EQ(second.State, OfferState::Pending) << "the panel is still the first offer's";
            ads->CloseRewardedVideo(true);
            Frame();
            EXPECT_EQ(Coins(), coins + 60);
        } else {
            ASSERT_EQ(Offers().Offers.size(), 1u) << "the first was applied once its interstitial showed";
            EXPECT_EQ(Coins(), coins + 30);
        }
        Frame();
        ASSERT_EQ(Offers().Offers.size(), 1u);
        EXPECT_EQ(Offers().Offers[0]->State, OfferState::Presented);
        EXPECT_EQ(router->Amount, 60);
        coins = Coins();
        Accept();
        FramesFor(1.0f);
        EXPECT_EQ(Coins(), coins) << "the second offer waits for its own video";
        ads->CloseRewardedVideo(true);
        Frame();
        // The second offer pays 2 × 30 × 2 for its own video, and the first one's share is not
        // paid again.
        EXPECT_EQ(Coins(), coins + 120);
        EXPECT_TRUE(Offers().Offers.empty());
        EXPECT_FALSE(context->IsPaused());
    }
}
