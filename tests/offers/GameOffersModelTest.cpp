/*
 * Checks the list of offers as plain data, without a world, a panel or ads: which offer a query
 * finds, which drops add one, how finished ones leave, and how the list is written to bytes and
 * read back. An offer moves from Pending over Presented to Accepted or Declined, gains the
 * AdsWatched bit once its advertisement is over, and leaves the list after it is Disposed. The
 * list order decides which offer is found first, so cleaning up and saving have to keep it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "models/GameOffersModel.h"

namespace {

// The answer stays in the value when the bit is added, so the later grant can still tell a yes
// from a no.
constexpr OfferState AcceptedWatched = OfferState::Accepted | OfferState::AdsWatched;
constexpr OfferState DeclinedWatched = OfferState::Declined | OfferState::AdsWatched;

GameOffersModel ModelWithOneOffer(OfferState state) {
    GameOffersModel model;
    // AddOffer returns a reference to the offer in the list, so the state is set on the stored
    // one.
    model.AddOffer(OfferKind::DoubleTreasureChest, 1).State = state;
    return model;
}

} // namespace

struct QueryCase {
    OfferState state;
    bool pending, presented, interacted, adsWatched;
};

// Pending and Presented compare the whole value, the other two test single bits: an offer in 40
// or 48 counts as answered and as watched, one in 1 or 4 as neither.
TEST(GameOffersModelTest, QueriesCompareWholeValuesOrTestBitsAsEachRuleNeeds) {
    // The last row tells the two kinds of test apart: Pending with the AdsWatched bit is no longer
    // equal to Pending, so it is not pending, yet the bit is found.
    const QueryCase cases[] = {
        {OfferState::Pending, true, false, false, false},
        {OfferState::Presented, false, true, false, false},
        {OfferState::Accepted, false, false, true, false},
        {OfferState::Declined, false, false, true, false},
        {AcceptedWatched, false, false, true, true},
        {DeclinedWatched, false, false, true, true},
        {OfferState::Disposed, false, false, false, false},
        {OfferState::Pending | OfferState::AdsWatched, false, false, false, true},
    };
    for (const QueryCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        GameOffersModel model = ModelWithOneOffer(c.state);
        Offer* offer = model.Offers.front().get();
        EXPECT_EQ(model.IsOfferPending(), c.pending);
        EXPECT_EQ(model.GetPendingOffer(), c.pending ? offer : nullptr);
        EXPECT_EQ(model.IsOfferPresented(), c.presented);
        EXPECT_EQ(model.GetPresentedOffer(), c.presented ? offer : nullptr);
        EXPECT_EQ(model.GetInteractedOffer(), c.interacted ? offer : nullptr);
        EXPECT_EQ(model.IsOfferAdsWatched(), c.adsWatched);
        EXPECT_EQ(model.GetAdsWatchedOffer(), c.adsWatched ? offer : nullptr);
    }
}

TEST(GameOffersModelTest, FirstMeansLowestIndex) {
    GameOffersModel model;
    // The list holds Declined, Pending, Pending and AcceptedWatched at 0 to 3. Offers 0 and 3 both
    // count as answered and 0 wins; only 3 has the watched bit, so that query passes over the
    // others.
    model.AddOffer(OfferKind::LongAxeForTime, 1).State = OfferState::Declined;
    Offer& secondPending = model.AddOffer(OfferKind::GoldenAxeForTime, 1);
    model.AddOffer(OfferKind::DoubleExchangeRate, 1);
    Offer& accepted = model.AddOffer(OfferKind::DoubleTreasureChest, 1);
    accepted.State = AcceptedWatched;

    EXPECT_EQ(model.GetPendingOffer(), &secondPending);
    EXPECT_EQ(model.GetInteractedOffer(), model.Offers.front().get());
    EXPECT_EQ(model.GetAdsWatchedOffer(), &accepted);
}

TEST(GameOffersModelTest, PickedUpChestsAndTimedAxesBecomeOffersWithTheDropAmount) {
    struct Case {
        DropKind drop;
        bool makesOffer;
        OfferKind offer;
    };
    // The empty kind in the last three rows is not compared, as they make no offer.
    const Case cases[] = {
        {DropKind::Chest, true, OfferKind::DoubleTreasureChest},
        {DropKind::GoldenAxe, true, OfferKind::GoldenAxeForTime},
        {DropKind::LongAxe, true, OfferKind::LongAxeForTime},
        {DropKind::Wood, false, {}},
        {DropKind::WoodPack, false, {}},
        {DropKind::Coin, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumToString(c.drop));
        GameOffersModel model;
        model.CheckOffersForDrop(c.drop, 3);
        // Asserted, because the lines below index the first offer.
        ASSERT_EQ(model.Offers.size(), c.makesOffer ? 1u : 0u);
        if (c.makesOffer) {
            EXPECT_EQ(model.Offers[0]->Kind, c.offer);
            EXPECT_EQ(model.Offers[0]->Amount, 3);
            EXPECT_EQ(model.Offers[0]->State, OfferState::Pending);
        }
    }
}

// An offer waiting for the player (pending, on screen, or ready to apply) swallows the next chest;
// one whose advertisement is still running does not.
TEST(GameOffersModelTest, AnOfferWaitingForThePlayerBlocksDropOffersButOneInItsAdvertisementDoesNot) {
    const std::pair<OfferState, bool> cases[] = {
        {OfferState::Pending, true}, {OfferState::Presented, true}, {AcceptedWatched, true},
        {DeclinedWatched, true},     {OfferState::Accepted, false}, {OfferState::Declined, false},
    };
    for (const auto& [state, blocks] : cases) {
        SCOPED_TRACE(static_cast<int>(state));
        GameOffersModel model = ModelWithOneOffer(state);
        model.CheckOffersForDrop(DropKind::Chest, 1);
        // A blocked chest is dropped, not queued: the one offer stays alone. Otherwise the new one
        // makes two.
        EXPECT_EQ(model.Offers.size(), blocks ? 1u : 2u);
    }
}

TEST(GameOffersModelTest, CleanUpRemovesOnlyDisposedOffersAndKeepsTheOrder) {
    GameOffersModel model;
    model.AddOffer(OfferKind::LongAxeForTime, 1);
    // Disposed offers stand at 1 and 3, in the middle and at the end, so that removing one must
    // neither skip nor shift another.
    model.AddOffer(OfferKind::GoldenAxeForTime, 1).State = OfferState::Disposed;
    model.AddOffer(OfferKind::DoubleTreasureChest, 2).State = DeclinedWatched;
    model.AddOffer(OfferKind::DoubleExchangeRate, 1).State = OfferState::Disposed;

    model.CleanUpDisposedOffers();
    ASSERT_EQ(model.Offers.size(), 2u);
    EXPECT_EQ(model.Offers[0]->Kind, OfferKind::LongAxeForTime);
    EXPECT_EQ(model.Offers[1]->Kind, OfferKind::DoubleTreasureChest);

    // With nothing left to remove, a second call changes nothing.
    model.CleanUpDisposedOffers();
    EXPECT_EQ(model.Offers.size(), 2u);
}

TEST(GameOffersModelTest, ChargingRestartsTheDoubledPeriodInsteadOfExtendingIt) {
    GameOffersModel model;
    model.ChargeDoubleExchangeRate(100.0f);
    EXPECT_FLOAT_EQ(model.DoubleExchangeRateActivationTime, 130.0f);
    // The first period would run to 130. Charging at 110 gives 110 + 30 = 140; adding to the
    // running period would give 160.
    model.ChargeDoubleExchangeRate(110.0f);
    EXPECT_FLOAT_EQ(model.DoubleExchangeRateActivationTime, 140.0f);
}

TEST(GameOffersModelTest, NewModelHoldsTheFixedRates) {
    GameOffersModel model;
    EXPECT_TRUE(model.Offers.empty());
    EXPECT_EQ(model.ExchangeWoodRate, 10);
    EXPECT_EQ(model.ExchangeCoinRate, 5);
    EXPECT_EQ(model.TreasureChestCoinRate, 30);
    EXPECT_FALSE(model.IsAdsShown);
    EXPECT_FLOAT_EQ(model.DoubleExchangeRateDuration, 30.0f);
}

TEST(GameOffersModelRecordTest, StoresKindStateAndAmountBigEndianInListOrder) {
    GameOffersModel model;
    // 258 fills two bytes, 1 × 256 + 2, so the record ends in 0, 0, 1, 2 and a swapped byte order
    // would show.
    model.AddOffer(OfferKind::DoubleTreasureChest, 258).State = OfferState::Presented;
    std::vector<std::uint8_t> buffer(64, 0xAA);
    // Four bytes of count and twelve for the one offer make 16, written from offset 2 to 17; the
    // 0xAA on either side must survive.
    ASSERT_EQ(model.Serialize(buffer, 2), 16);
    const std::vector<std::uint8_t> expected = {0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 4, 0, 0, 1, 2};
    EXPECT_EQ(std::vector<std::uint8_t>(buffer.begin() + 2, buffer.begin() + 18), expected);
    EXPECT_EQ(buffer[1], 0xAA);
    EXPECT_EQ(buffer[18], 0xAA);
}

TEST(GameOffersModelRecordTest, RoundTripKeepsStatesKindsAndAmountsInOrder) {
    GameOffersModel saved;
    saved.AddOffer(OfferKind::GoldenAxeForTime, 1).State = OfferState::Presented;
    saved.AddOffer(OfferKind::DoubleTreasureChest, 4).State = OfferState::Accepted;
    saved.AddOffer(OfferKind::DoubleCollectedResources, 1).State = DeclinedWatched;
    std::vector<std::uint8_t> buffer(128);
    ASSERT_EQ(saved.Serialize(buffer, 0), 4 + 3 * 12);

    GameOffersModel restored;
    // Reading replaces the list: this offer must be gone, or four would be found.
    restored.AddOffer(OfferKind::LongAxeForTime, 9);
    ASSERT_EQ(restored.Deserialize(buffer, 0), 40);
    ASSERT_EQ(restored.Offers.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(restored.Offers[i]->Kind, saved.Offers[i]->Kind);
        EXPECT_EQ(restored.Offers[i]->State, saved.Offers[i]->State);
        EXPECT_EQ(restored.Offers[i]->Amount, saved.Offers[i]->Amount);
    }
}

TEST(GameOffersModelRecordTest, ACountOfZeroRestoresAnEmptyListFromFourBytes) {
    GameOffersModel model;
    model.AddOffer(OfferKind::LongAxeForTime, 1);
    EXPECT_EQ(model.Deserialize(std::vector<std::uint8_t>{0, 0, 0, 0}, 0), 4);
    EXPECT_TRUE(model.Offers.empty());
}

// The game never writes a negative count: such bytes are no offer list, not an empty one.
TEST(GameOffersModelRecordTest, ANegativeCountFailsAndKeepsTheOffers) {
    GameOffersModel model;
    model.AddOffer(OfferKind::LongAxeForTime, 1);
    // Read as a signed big-endian number these bytes are -2.
    EXPECT_THROW(model.Deserialize(std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, 0xFE}, 0), GameError);
    EXPECT_EQ(model.Offers.size(), 1u);
}

TEST(GameOffersModelRecordTest, ACountLargerThanTheBufferFailsBeforeReadingAnything) {
    // The count is 2147483647 while four bytes follow, less than one offer of twelve, so it must
    // be refused before anything is made for it.
    std::vector<std::uint8_t> buffer = {0x7F, 0xFF, 0xFF, 0xFF, 0, 0, 0, 1};
    GameOffersModel model;
    EXPECT_THROW(model.Deserialize(buffer, 0), BufferOverrunError);
}

// A game saved with an offer on screen, or during its advertisement, shows that offer again after
// the restart instead of keeping it out of reach forever.
TEST(GameOffersModelTest, ResumingPutsInterruptedOffersBackToPendingAndKeepsTheRest) {
    // The two watched states stay, as their advertisement is over and only the grant is left;
    // asking again would cost the player a second one.
    const std::pair<OfferState, OfferState> cases[] = {
        {OfferState::Presented, OfferState::Pending}, {OfferState::Accepted, OfferState::Pending},
        {OfferState::Declined, OfferState::Pending},  {OfferState::Pending, OfferState::Pending},
        {AcceptedWatched, AcceptedWatched},           {DeclinedWatched, DeclinedWatched},
    };
    for (const auto& [stored, resumed] : cases) {
        SCOPED_TRACE(static_cast<int>(stored));
        GameOffersModel model = ModelWithOneOffer(stored);
        model.ResumeInterruptedOffers();
        EXPECT_EQ(model.Offers[0]->State, resumed);
    }
}
