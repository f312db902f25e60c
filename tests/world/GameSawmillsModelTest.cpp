/*
 * Checks how sawmills pile up wood over time: AccumulateResource gets a tick and a sawmill's id
 * and returns what it added. A stock comes into being with the first accumulation that succeeds,
 * and GetSawmillResource gives null before that. Each sawmill runs its own period, while rate,
 * capacity and cooldown are set on the model and saved with the stocks.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "models/GameSawmillsModel.h"

TEST(GameSawmillsModelTest, FirstAccumulationComesAtFifteenThenOneWoodEveryFiveSeconds) {
    GameSawmillsModel model;
    EXPECT_FALSE(model.IsAnySawmillOpened());
    // The first period counts from 10 seconds, so a cooldown of 5 ends at 15. A call that comes
    // too early must not create a stock.
    EXPECT_EQ(model.AccumulateResource(14.99f, 1), 0);
    EXPECT_EQ(model.GetSawmillResource(1), nullptr);
    EXPECT_EQ(model.AccumulateResource(15.0f, 1), 1);
    ASSERT_NE(model.GetSawmillResource(1), nullptr);
    EXPECT_EQ(model.GetSawmillResource(1)->Kind, ResourceKind::Wood);
    EXPECT_EQ(model.GetSawmillResource(1)->TotalAmount.Value(), 100);
    EXPECT_TRUE(model.IsAnySawmillOpened());
    EXPECT_EQ(model.AccumulateResource(19.99f, 1), 0);
    EXPECT_EQ(model.AccumulateResource(20.0f, 1), 1);
    // Each sawmill keeps its own period: another one produces within the first one's.
    EXPECT_EQ(model.AccumulateResource(17.0f, 2), 1);
    EXPECT_EQ(model.AccumulateResource(21.99f, 2), 0);
    EXPECT_EQ(model.AccumulateResource(22.0f, 2), 1);
    EXPECT_EQ(model.AccumulateResource(25.0f, 1), 1);
    EXPECT_EQ(model.GetSawmillResource(1)->Amount.Value(), 3);
    EXPECT_EQ(model.GetSawmillResource(2)->Amount.Value(), 2);
}

TEST(GameSawmillsModelTest, FullStockTakesNothingButStillSpendsThePeriod) {
    GameSawmillsModel model;
    model.AccumulateRate = 40;
    model.AccumulateMax = 100;
    float tick = 15.0f;
    std::vector<int> added;
    for (int i = 0; i < 4; ++i, tick += 5.0f) {
        // The ticks are 15, 20, 25 and 30. Capacity is compared before adding: 80 is below 100 and
        // takes the full 40, while 120 takes nothing.
        added.push_back(model.AccumulateResource(tick, 1));
    }
    // 40, 80, 120 (ends above capacity by less than one rate), then full.
    EXPECT_EQ(added, (std::vector<int>{40, 40, 40, 0}));
    EXPECT_EQ(model.GetSawmillResource(1)->Amount.Value(), 120);
    // The stock is held against its own TotalAmount, so raising this makes room at once, but the
    // period spent at 30 still has to end.
    model.GetSawmillResource(1)->TotalAmount = 300;
    EXPECT_EQ(model.AccumulateResource(34.99f, 1), 0) << "the full sawmill's period ran from 30 s";
    EXPECT_EQ(model.AccumulateResource(35.0f, 1), 40);
}

TEST(GameSawmillsModelTest, RecordKeepsRatesAndStocksInOrder) {
    GameSawmillsModel model;
    model.AccumulateResource(15.0f, 8);
    model.AccumulateResource(20.0f, 3);
    model.GetSawmillResource(3)->Amount = 37;
    model.AccumulateRate = 2;
    model.AccumulateMax = 300;
    model.AccumulateCooldown = 4.5f;

    std::vector<std::uint8_t> buffer(256, 0);
    int written = model.Serialize(buffer, 0);
    // The three settings and the count take 16 bytes and each stock 45, which makes 106.
    EXPECT_EQ(written, 16 + 2 * 45);

    GameSawmillsModel restored;
    EXPECT_EQ(restored.Deserialize(buffer, 0), written);
    EXPECT_EQ(restored.AccumulateRate, 2);
    EXPECT_EQ(restored.AccumulateMax, 300);
    EXPECT_FLOAT_EQ(restored.AccumulateCooldown, 4.5f);
    ASSERT_EQ(restored.Stocks().size(), 2u);
    // Stocks keep the order in which the sawmills first produced, not the order of their ids.
    EXPECT_EQ(restored.Stocks()[0].first, 8);
    EXPECT_EQ(restored.GetSawmillResource(3)->Amount.Value(), 37);
    // The periods are not stored: a restored sawmill waits one stored cooldown after 10 s.
    EXPECT_EQ(restored.AccumulateResource(14.25f, 3), 0);
    // 10 + 4.5 = 14.5, and the amount added is the stored rate of 2.
    EXPECT_EQ(restored.AccumulateResource(14.5f, 3), 2);

    // A count that cannot fit fails before anything is built, and the model stays as it was.
    std::vector<std::uint8_t> huge(buffer.begin(), buffer.begin() + 16);
    // The copy ends right after the count, which starts at byte 12, so no stock can follow
    // whatever the count claims.
    huge[12] = 0x10;
    EXPECT_THROW(restored.Deserialize(huge, 0), GameError);
    EXPECT_EQ(restored.Stocks().size(), 2u);
}

TEST(GameSawmillsModelTest, AStockAtTheEndOfTheIntRangeStaysThere) {
    constexpr int Most = std::numeric_limits<int>::max();
    GameSawmillsModel model;
    model.AccumulateRate = 5;
    model.AccumulateMax = Most;
    ASSERT_EQ(model.AccumulateResource(15.0f, 1), 5);
    model.GetSawmillResource(1)->Amount = Most - 1;
    // Most - 1 is still below the capacity, so the stock accepts wood, and 5 more would pass the
    // end by 4.
    model.AccumulateResource(20.0f, 1);
    EXPECT_EQ(model.GetSawmillResource(1)->Amount.Value(), Most);
}
