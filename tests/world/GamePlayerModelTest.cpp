/*
 * Exercises the player's progress and belongings: awards that raise the level, resource counters,
 * the tool in hand with its recharge, and the saved record. Many tests assign values directly to
 * reach a state that play reaches slowly or that only a loaded record can hold, then make one call
 * and compare what it should have changed. MainDigTool is owned by the player while ActiveDigTool
 * points at the tool in use, so some checks compare pointers and not contents.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/core/Delegate.h"
#include "models/DigToolFactory.h"
#include "models/GamePlayerModel.h"

TEST(GamePlayerModelTest, NewGameStartsAtLevelOneWithTheWoodAxeInHand) {
    GamePlayerModel player;
    EXPECT_EQ(player.Level.Value(), 1);
    EXPECT_EQ(player.Experience.Value(), 0);
    EXPECT_EQ(player.MaxExperience.Value(), 20);
    EXPECT_EQ(player.GetResource(ResourceKind::Wood).Amount.Value(), 0);
    EXPECT_EQ(player.GetResource(ResourceKind::Coins).Amount.Value(), 0);
    ASSERT_EQ(player.Resources().size(), 2u);
    EXPECT_EQ(player.Resources()[0]->Kind, ResourceKind::Coins);
    EXPECT_EQ(player.ActiveDigTool, player.MainDigTool.get());
    EXPECT_EQ(player.MainDigTool->Kind, DigToolKind::WoodAxe);
    EXPECT_EQ(player.MainDigTool->Power, 1);
    EXPECT_FLOAT_EQ(player.MainDigTool->Range, 1.0f);
    EXPECT_FLOAT_EQ(player.MainDigTool->Recharge, 1.0f);
    EXPECT_FLOAT_EQ(player.MagnetResourcesPower, 1.0f);
    EXPECT_FLOAT_EQ(player.Speed, 4.0f);
    // Lookup goes by kind, and a kind the player has no counter for throws instead of creating
    // one.
    EXPECT_THROW(player.GetResource(ResourceKind::Tree), GameError);
}

TEST(GamePlayerModelTest, LevelRuleGainsAtMostOneLevelPerAward) {
    struct Case {
        std::vector<int> awards;
        int level, experience, maxExperience;
    };
    // Reaching the threshold is enough, and one award takes off one threshold only. 100 at level 1
    // leaves 100 - 20 = 80 with a new threshold of 40, and the surplus waits. One more point gives
    // 81 - 40 = 41, level 3 and a threshold of 80.
    for (const Case& c : {Case{{19}, 1, 19, 20}, Case{{20}, 2, 0, 40}, Case{{25}, 2, 5, 40},
                          Case{{100}, 2, 80, 40}, Case{{100, 1}, 3, 41, 80}, Case{{20, 40, 80}, 4, 0, 160}}) {
        GamePlayerModel player;
        for (int award : c.awards) {
            player.AddExperience(award);
        }
        EXPECT_EQ(player.Level.Value(), c.level) << c.awards.size() << " awards from " << c.awards[0];
        EXPECT_EQ(player.Experience.Value(), c.experience) << c.awards[0];
        EXPECT_EQ(player.MaxExperience.Value(), c.maxExperience) << c.awards[0];
    }
}

TEST(GamePlayerModelTest, AwardsOnLoadedExtremesStopAtTheEndsOfTheRange) {
    // A damaged save can set any of these; awarding on top of them must not wrap around.
    constexpr int Max = std::numeric_limits<int>::max();
    constexpr int Min = std::numeric_limits<int>::min();
    struct Case {
        const char* what;
        int level, experience, maxExperience, award;
        int expectedLevel, expectedExperience, expectedMaxExperience;
    };
    for (const Case& c : {
             // The sum stops at Max, which just meets the threshold; Max - Max leaves 0, and the
             // doubled threshold stops at Max as well.
             Case{"experience at the top", 3, Max - 1, Max, 5, 4, 0, Max},
             Case{"a negative threshold", 3, 0, -1578979263, 1, 4, 1578979264, Min},
             Case{"the lowest threshold", 3, 0, Min, 1, 4, Max, Min},
             Case{"the level at the top", Max, 19, 20, 1, Max, 0, 40},
             Case{"experience at the bottom", 3, Min, 20, -1, 3, Min, 20},
         }) {
        GamePlayerModel player;
        player.Level = c.level;
        player.Experience = c.experience;
        player.MaxExperience = c.maxExperience;
        player.AddExperience(c.award);
        EXPECT_EQ(player.Level.Value(), c.expectedLevel) << c.what;
        EXPECT_EQ(player.Experience.Value(), c.expectedExperience) << c.what;
        EXPECT_EQ(player.MaxExperience.Value(), c.expectedMaxExperience) << c.what;
    }
}

TEST(GamePlayerModelTest, CollectingOnALoadedFullCounterKeepsItFull) {
    GamePlayerModel player;
    player.GetResource(ResourceKind::Wood).Amount = std::numeric_limits<int>::max() - 10;
    // Ten below the end plus 22 would pass it by 12.
    player.CollectResource(ResourceKind::Wood, 22);
    EXPECT_EQ(player.GetResource(ResourceKind::Wood).Amount.Value(), std::numeric_limits<int>::max());
    player.GetResource(ResourceKind::Coins).Amount = std::numeric_limits<int>::min() + 1;
    // The amount may be negative, so the lower end needs the same stop: Min + 1 - 5 would pass it
    // by 4.
    player.CollectResource(ResourceKind::Coins, -5);
    EXPECT_EQ(player.GetResource(ResourceKind::Coins).Amount.Value(), std::numeric_limits<int>::min());
}

TEST(GamePlayerModelTest, LevelRuleWritesExperienceLevelExperienceMaxExperience) {
    GamePlayerModel player;
    std::vector<std::pair<char, int>> heard;
    auto onExperience = [&heard](int v) {
        heard.push_back({'E', v});
    };
    auto onLevel = [&heard](int v) {
        heard.push_back({'L', v});
    };
    auto onMax = [&heard](int v) {
        heard.push_back({'M', v});
    };
    // The delegates are given the addresses of the lambdas, which is why these are named locals
    // that stay alive through the award.
    player.Experience.Subscribe(engine::Delegate<void(int)>::FromCallable(&onExperience));
    player.Level.Subscribe(engine::Delegate<void(int)>::FromCallable(&onLevel));
    player.MaxExperience.Subscribe(engine::Delegate<void(int)>::FromCallable(&onMax));
    player.AddExperience(25);
    // Listeners first hear the raw total of 25, above the old threshold of 20, then the level,
    // then the remaining 5, and the new threshold last. Changing the order of the writes changes
    // what a listener sees in between. Subscribing reports nothing by itself, or the list would
    // start with more entries.
    EXPECT_EQ(heard, (std::vector<std::pair<char, int>>{{'E', 25}, {'L', 2}, {'E', 5}, {'M', 40}}));
}

TEST(GamePlayerModelTest, FixedAwardsDrawNothing) {
    GamePlayerModel player;
    Random random(7);
    Random twin(7);
    player.AddExperienceForChest(random);
    player.AddExperienceForDigTool(random);
    player.AddExperienceForBuilding(random);
    player.AddExperienceForUpgrade(5);
    // The total stays below the first threshold of 20, so no level-up takes part of the awards
    // away.
    EXPECT_EQ(player.Experience.Value(), 13);
    // Equal next numbers from equal seeds show that the three awards given the generator left it
    // untouched.
    EXPECT_EQ(random.NextUInt32(), twin.NextUInt32());
}

TEST(GamePlayerModelTest, DropAwardsOneExperienceForAboutAQuarterOfTheDrops) {
    GamePlayerModel player;
    // Out of reach for 4000 awards of one point; a level-up would subtract from the total that is
    // being counted.
    player.MaxExperience = 1000000;
    Random random(11);
    for (int i = 0; i < 4000; ++i) {
        player.AddExperienceForDrop(random);
    }
    // A quarter of 4000 is 1000, and the bounds leave 120 on either side. The fixed seed gives the
    // same total on each run.
    EXPECT_GT(player.Experience.Value(), 880);
    EXPECT_LT(player.Experience.Value(), 1120);
}

TEST(GamePlayerModelTest, ToolIsReadyExactlyWhenItsRechargeHasPassed) {
    GamePlayerModel player;
    EXPECT_TRUE(player.TryUseDigTool(5.0f));
    // The recharge is one second, so 5.999 is too early and 6.0 is just enough. A refused try must
    // leave UseTime at 5, or repeated tries would keep pushing the next use away.
    EXPECT_FALSE(player.TryUseDigTool(5.999f));
    EXPECT_FLOAT_EQ(player.ActiveDigTool->UseTime, 5.0f);
    EXPECT_TRUE(player.TryUseDigTool(6.0f));
    EXPECT_FLOAT_EQ(player.ActiveDigTool->UseTime, 6.0f);
}

TEST(GamePlayerModelTest, TimedAxesReplaceTheToolInHand) {
    GamePlayerModel player;
    // Raised so that a force taken over from the main axe differs from the long axe's own force of
    // 1.
    player.MainDigTool->Power = 3;
    player.SelectLongAxe(2.0f);
    EXPECT_EQ(player.ActiveDigTool->Kind, DigToolKind::LongAxe);
    EXPECT_EQ(player.ActiveDigTool->Power, 3);

    player.SelectGoldenAxe(10.0f);
    EXPECT_EQ(player.ActiveDigTool->Kind, DigToolKind::GoldenAxe);
    EXPECT_FLOAT_EQ(player.ActiveDigTool->PickupTime, 10.0f);
    EXPECT_FLOAT_EQ(player.ActiveDigTool->Duration, 60.0f);

    // The long axe takes over the golden axe's force.
    player.SelectLongAxe(20.0f);
    EXPECT_EQ(player.ActiveDigTool->Kind, DigToolKind::LongAxe);
    // 2 and not the main axe's 3: the force comes from the tool being replaced, so the order of
    // pickups matters.
    EXPECT_EQ(player.ActiveDigTool->Power, 2);
    EXPECT_FLOAT_EQ(player.ActiveDigTool->Range, 2.0f);
    EXPECT_FLOAT_EQ(player.ActiveDigTool->PickupTime, 20.0f);

    player.SelectMainDigTool();
    EXPECT_EQ(player.ActiveDigTool, player.MainDigTool.get());
    // The factory still hands out a force of 1, so the force taken over was written to the
    // player's tool and not to a shared one.
    EXPECT_EQ(DigToolFactory::LongAxe().Power, 1);
}

TEST(GamePlayerModelTest, ExchangeIsAllOrNothing) {
    GamePlayerModel player;
    player.CollectResource(ResourceKind::Wood, 9);
    // Nine against a price of ten: the call returns 0 and neither counter may move.
    EXPECT_EQ(player.ExchangeResources(ResourceKind::Wood, 10, ResourceKind::Coins, 5), 0);
    EXPECT_EQ(player.GetResource(ResourceKind::Wood).Amount.Value(), 9);
    EXPECT_EQ(player.GetResource(ResourceKind::Coins).Amount.Value(), 0);
    player.CollectResource(ResourceKind::Wood, 1);
    // Holding exactly the price is enough, and the return value is the amount received.
    EXPECT_EQ(player.ExchangeResources(ResourceKind::Wood, 10, ResourceKind::Coins, 5), 5);
    EXPECT_EQ(player.GetResource(ResourceKind::Wood).Amount.Value(), 0);
    EXPECT_EQ(player.GetResource(ResourceKind::Coins).Amount.Value(), 5);
}

TEST(GamePlayerModelTest, RecordRestoresStoredFieldsAndPutsTheMainAxeInHand) {
    GamePlayerModel player;
    // Leaves level 2 with 5 of 40, so all three progress values differ from those of a new player
    // and a skipped field would show.
    player.AddExperience(25);
    player.Speed = 5.5f;
    player.MaxWoodCapacity = 150;
    player.CollectResource(ResourceKind::Wood, 33);
    player.CollectResource(ResourceKind::Coins, 7);
    player.MainDigTool->Power = 3;
    player.MagnetResourcesPower = 2.0f;
    // Neither the golden axe in hand nor the exchanged total is stored; both are set here to show
    // that loading does not bring them back.
    player.SelectGoldenAxe(4.0f);
    player.TotalExchangedCoins = 12;

    std::vector<std::uint8_t> buffer(256, 0);
    int written = player.Serialize(buffer, 0);
    // Five fields, the count, two counters, the tool and the magnet.
    EXPECT_EQ(written, 20 + 4 + 2 * 41 + 20 + 4);

    GamePlayerModel restored;
    EXPECT_EQ(restored.Deserialize(buffer, 0), written);
    EXPECT_EQ(restored.Level.Value(), 2);
    EXPECT_EQ(restored.Experience.Value(), 5);
    EXPECT_EQ(restored.MaxExperience.Value(), 40);
    EXPECT_FLOAT_EQ(restored.Speed, 5.5f);
    EXPECT_EQ(restored.MaxWoodCapacity, 150);
    EXPECT_EQ(restored.GetResource(ResourceKind::Wood).Amount.Value(), 33);
    EXPECT_EQ(restored.GetResource(ResourceKind::Coins).Amount.Value(), 7);
    EXPECT_EQ(restored.ActiveDigTool, restored.MainDigTool.get());
    EXPECT_EQ(restored.MainDigTool->Power, 3);
    EXPECT_FLOAT_EQ(restored.MainDigTool->UseTime, 0.0f);
    EXPECT_FLOAT_EQ(restored.MagnetResourcesPower, 2.0f);
    EXPECT_EQ(restored.TotalExchangedCoins, 0);
}

TEST(GamePlayerModelTest, CountersAreFoundByTheKindTheyHoldWhateverTheirOrder) {
    // A record with Wood before Coins, and one that lacks Coins altogether.
    ResourceModel wood(ResourceKind::Wood, 0, {}, {}, 8, 0);
    ResourceModel coins(ResourceKind::Coins, 0, {}, {}, 3, 0);
    // Writes a record by hand in the order Deserialize reads it: five fields, the counter count,
    // the counters, the main tool and the magnet. It has to follow any change to that layout.
    auto record = [](std::vector<const ResourceModel*> counters) {
        GamePlayerModel player;
        std::vector<std::uint8_t> buffer(256, 0);
        int n = ByteConverter::ToByteArray(std::int32_t{1}, buffer, 0);
        n += ByteConverter::ToByteArray(std::int32_t{0}, buffer, n);
        n += ByteConverter::ToByteArray(std::int32_t{20}, buffer, n);
        n += ByteConverter::ToByteArray(4.0f, buffer, n);
        n += ByteConverter::ToByteArray(std::int32_t{100}, buffer, n);
        n += ByteConverter::ToByteArray(static_cast<std::int32_t>(counters.size()), buffer, n);
        for (const ResourceModel* counter : counters) {
            n += counter->Serialize(buffer, n);
        }
        n += player.MainDigTool->Serialize(buffer, n);
        ByteConverter::ToByteArray(1.0f, buffer, n);
        return buffer;
    };
    GamePlayerModel player;
    player.Deserialize(record({&wood, &coins}), 0);
    EXPECT_EQ(player.GetResource(ResourceKind::Wood).Amount.Value(), 8);
    EXPECT_EQ(player.GetResource(ResourceKind::Coins).Amount.Value(), 3);

    // The same player still holds 3 coins from the record before, so the 0 shows that a counter
    // missing from the record is reset and not left over.
    player.Deserialize(record({&wood}), 0);
    EXPECT_EQ(player.GetResource(ResourceKind::Wood).Amount.Value(), 8);
    EXPECT_EQ(player.GetResource(ResourceKind::Coins).Amount.Value(), 0);

    // A kind stored twice makes the record invalid, and loading throws; the player must still
    // answer for its wood afterwards.
    EXPECT_THROW(player.Deserialize(record({&wood, &wood}), 0), GameError);
    EXPECT_EQ(player.GetResource(ResourceKind::Wood).Amount.Value(), 8);
}

TEST(GamePlayerModelTest, AwardsAndCountersStopAtTheEndOfTheIntRange) {
    constexpr int Most = std::numeric_limits<int>::max();
    GamePlayerModel player;
    // A restored game can hold an experience no award fits on top of.
    player.Experience = Most;
    // The sum stops at Most before the threshold of 20 is taken off. The rest is far above 40, yet
    // the level rises only once.
    player.AddExperience(1);
    EXPECT_EQ(player.Level.Value(), 2);
    EXPECT_EQ(player.Experience.Value(), Most - 20);
    EXPECT_EQ(player.MaxExperience.Value(), 40);

    player.Level = Most;
    // The smallest threshold whose double no longer fits: 2 * 1073741824 is Most + 1, so it has to
    // stop at Most.
    player.MaxExperience = (Most / 2) + 1;
    player.Experience = Most - 1;
    player.AddExperience(5);
    EXPECT_EQ(player.Level.Value(), Most);
    EXPECT_EQ(player.MaxExperience.Value(), Most);
    EXPECT_GE(player.Experience.Value(), 0);

    player.CollectResource(ResourceKind::Coins, Most);
    player.CollectResource(ResourceKind::Coins, 10);
    EXPECT_EQ(player.GetResource(ResourceKind::Coins).Amount.Value(), Most);
}
