/*
 * Checks how a hit turns into pending drop, how chance rolls and cooldowns decide on chests and
 * axes, how a drop moves between the model's lists, and what a saved record brings back. The tests
 * set chances and last drop times directly, then compare the kinds left in PendingDrop. Those
 * about rolls also keep a twin generator with the same seed, because the number of draws taken is
 * part of the expected result, not only its outcome.
 */
#include <gtest/gtest.h>

#include <vector>

#include "models/GameDropModel.h"

namespace {
// Two generators with the same seed: one for the model, one to foresee its draws.
struct Draws {
    explicit Draws(std::uint64_t seed) : random(seed), twin(seed) {}
    Random random;
    Random twin;
    // Advances only the twin, so a test calls it once for each roll it expects the model to have
    // made, and then asks InStep.
    int NextDraw() { return twin.Next(0, 100); }
    // Whether the model's generator has drawn as often as the twin.
    bool InStep() { return Random(random).NextUInt32() == Random(twin).NextUInt32(); }
};

// Sees only PendingDrop, in the order of registration; drop that has been placed or picked up no
// longer shows.
std::vector<DropKind> Kinds(const GameDropModel& model) {
    std::vector<DropKind> kinds;
    for (const auto& drop : model.PendingDrop) {
        kinds.push_back(drop->Kind);
    }
    return kinds;
}
} // namespace

TEST(GameDropModelTest, HitYieldsTwoWoodPerUnitOrOneWoodPackAboveTwenty) {
    GameDropModel model;
    // A roll succeeds only when the draw is below the chance, so 0 can never be met. Tick 1000 is
    // long past both cooldowns, and wood must still be the outcome.
    model.DropChestChance = 0;
    model.DropAxeChance = 0;
    Random random(1);
    model.RegisterDrop(random, 1000.0f, Vec3{1, 0, 2}, 20);
    ASSERT_EQ(model.PendingDrop.size(), 40u);
    for (const auto& drop : model.PendingDrop) {
        EXPECT_EQ(drop->Kind, DropKind::Wood);
        EXPECT_EQ(drop->Amount, 1);
        EXPECT_EQ(drop->SpawnPosition, (Vec3{1, 0, 2}));
        EXPECT_TRUE(drop->IsShuffled);
        EXPECT_TRUE(drop->IsDirty);
    }
    EXPECT_EQ(model.PendingDrop.front()->Id, 1);
    EXPECT_EQ(model.PendingDrop.back()->Id, 40);

    // A wood pack wins over any roll, and nothing is drawn for it.
    GameDropModel packs;
    packs.DropChestChance = 100;
    Draws draws(2);
    // 21 is the first amount above the limit: one pack carrying 21 instead of 42 single pieces.
    // Tick 1000 would allow the chest roll, so the amount must be looked at first.
    packs.RegisterDrop(draws.random, 1000.0f, Vec3{}, 21);
    EXPECT_EQ(Kinds(packs), (std::vector<DropKind>{DropKind::WoodPack}));
    EXPECT_EQ(packs.PendingDrop[0]->Amount, 21);
    EXPECT_TRUE(draws.InStep());

    GameDropModel nothing;
    // Tick 1 lies inside both cooldowns, so no chest or axe can hide that zero units give zero
    // pieces.
    nothing.RegisterDrop(random, 1.0f, Vec3{}, 0);
    EXPECT_TRUE(nothing.PendingDrop.empty());
}

TEST(GameDropModelTest, NoNumberIsDrawnWhileACooldownRuns) {
    GameDropModel model;
    Draws draws(3);
    // Both cooldowns run until strictly after 80 and 50 seconds.
    for (float tick : {0.0f, 10.0f, 50.0f}) {
        EXPECT_FALSE(model.IsChanceToDropChest(draws.random, tick));
        EXPECT_FALSE(model.IsChanceToDropAxe(draws.random, tick));
    }
    // Only the chest is asked at 80. The axe's cooldown is over by then, and asking for it would
    // take a draw and put the generators out of step.
    EXPECT_FALSE(model.IsChanceToDropChest(draws.random, 80.0f));
    EXPECT_TRUE(draws.InStep());
    // At exactly 50 the axe still waits, so the hit makes neither roll and falls through to two
    // pieces for its one unit.
    model.RegisterDrop(draws.random, 50.0f, Vec3{}, 1);
    EXPECT_TRUE(draws.InStep());
    EXPECT_EQ(Kinds(model), (std::vector<DropKind>{DropKind::Wood, DropKind::Wood}));

    // The cooldown counts from the last chest: 100 + 80 = 180 is still closed, and just after it
    // one draw is taken.
    model.DropChestTime = 100.0f;
    EXPECT_FALSE(model.IsChanceToDropChest(draws.random, 180.0f));
    EXPECT_TRUE(draws.InStep());
    // The outcome depends on the seed and is ignored; what counts is that one number was drawn.
    model.IsChanceToDropChest(draws.random, 180.01f);
    draws.NextDraw();
    EXPECT_TRUE(draws.InStep());
}

TEST(GameDropModelTest, ChestRollSucceedsOnlyBelowTheChance) {
    for (std::uint64_t seed = 0; seed < 20; ++seed) {
        Draws draws(seed);
        // Draws from a copy, so both generators stay at their start and each can serve one of the
        // two calls below. With a draw of 37, a chance of 37 fails and 38 succeeds.
        int draw = Random(draws.twin).Next(0, 100);
        GameDropModel model;
        model.DropChestChance = draw;
        EXPECT_FALSE(model.IsChanceToDropChest(draws.random, 81.0f)) << draw;
        model.DropChestChance = draw + 1;
        EXPECT_TRUE(model.IsChanceToDropChest(draws.twin, 81.0f)) << draw;
    }
}

TEST(GameDropModelTest, AChestTakesThePlaceOfTheHitsWoodAndLeavesTheAxeAlone) {
    GameDropModel model;
    model.DropChestChance = 100;
    model.DropAxeChance = 100;
    Draws draws(4);
    // Both chances are certain and both cooldowns are over at 90, so a lone chest shows that its
    // roll comes first and ends the hit; the 5 units would otherwise give 10 pieces.
    model.RegisterDrop(draws.random, 90.0f, Vec3{3, 0, 0}, 5);
    EXPECT_EQ(Kinds(model), (std::vector<DropKind>{DropKind::Chest}));
    EXPECT_EQ(model.PendingDrop[0]->Amount, 1);
    EXPECT_FLOAT_EQ(model.DropChestTime, 90.0f);
    EXPECT_FLOAT_EQ(model.DropAxeTime, 0.0f);
    // One draw for the whole hit: after the chest's success the axe is not rolled. Its time stays
    // at 0, which is why it is ready at 91.
    draws.NextDraw();
    EXPECT_TRUE(draws.InStep());

    // The chest cooldown now runs; the axe roll decides the next hit.
    model.RegisterDrop(draws.random, 91.0f, Vec3{}, 5);
    EXPECT_EQ(Kinds(model), (std::vector<DropKind>{DropKind::Chest, DropKind::GoldenAxe}));
    EXPECT_FLOAT_EQ(model.DropAxeTime, 91.0f);
}

TEST(GameDropModelTest, ASecondAxeRollDecidesTheLongAxe) {
    // A seed whose first draw fails a chance that its second draw meets.
    std::uint64_t seed = 0;
    int chance = 0;
    for (;; ++seed) {
        Random probe(seed);
        int first = probe.Next(0, 100);
        int second = probe.Next(0, 100);
        // The chance is set one above the second draw. Draws of 60 and 25 give 26: 60 is not below
        // it, 25 is.
        if (first > second) {
            chance = second + 1;
            break;
        }
    }
    GameDropModel model;
    // A last chest later than tick 100 keeps the chest on cooldown, so the seed's first draw goes
    // to the axe.
    model.DropChestTime = 1000.0f;
    model.DropAxeChance = chance;
    Draws draws(seed);
    model.RegisterDrop(draws.random, 100.0f, Vec3{}, 3);
    EXPECT_EQ(Kinds(model), (std::vector<DropKind>{DropKind::LongAxe}));
    EXPECT_FLOAT_EQ(model.DropAxeTime, 100.0f);
    draws.NextDraw();
    draws.NextDraw();
    EXPECT_TRUE(draws.InStep());
}

TEST(GameDropModelTest, DropMovesThroughTheFourStages) {
    GameDropModel model;
    // Both references are used after the drop changes lists: the lists hold pointers, and the same
    // object moves from one to the next.
    DropModel& first = model.RegisterDrop(DropKind::Wood, Vec3{}, 1);
    DropModel& second = model.RegisterDrop(DropKind::WoodPack, Vec3{}, 30, false);
    EXPECT_FALSE(second.IsShuffled);
    // Cleared by hand so that the check after PlaceDrop sees the flag set by that call and not
    // left from registration.
    first.IsDirty = false;
    model.PlaceDrop(first);
    EXPECT_TRUE(first.IsDirty);
    ASSERT_EQ(model.PlacedDrop.size(), 1u);
    EXPECT_EQ(model.PendingDrop.size(), 1u);
    EXPECT_EQ(model.PlacedDrop[0].get(), &first);

    first.IsDirty = false;
    model.PickupDrop(7.5f, first);
    EXPECT_FLOAT_EQ(first.PickupTime, 7.5f);
    EXPECT_TRUE(first.IsDirty);
    EXPECT_TRUE(model.PlacedDrop.empty());
    model.DisposeDrop(first);
    EXPECT_TRUE(model.PickedUpDrop.empty());
    EXPECT_EQ(model.DisposedDrop.size(), 1u);
    // The model lets go of the drop here, so the first reference is not used after this call.
    model.CleanUpDisposedDrop();
    EXPECT_TRUE(model.DisposedDrop.empty());
    EXPECT_EQ(model.PendingDrop[0].get(), &second);
}

TEST(GameDropModelTest, RecordKeepsPendingAndPlacedDropAndTheRates) {
    GameDropModel model;
    for (int i = 0; i < 5; ++i) {
        model.RegisterDrop(DropKind::Wood, Vec3{float(i), 0, 0}, i + 1);
    }
    for (int i = 0; i < 3; ++i) {
        // Each placement takes the front away and the next one moves up, so ids 1, 2 and 3 are
        // placed while 4 and 5 stay pending.
        model.PendingDrop[0]->PickupPosition = Vec3{0, 0, float(i)};
        model.PlaceDrop(*model.PendingDrop[0]);
    }
    model.PlacedDrop[0]->SpawnTime = 3.0f;
    // Drop in flight is not stored.
    model.RegisterDrop(DropKind::Chest, Vec3{}, 1);
    model.PlaceDrop(*model.PendingDrop.back());
    model.PickupDrop(1.0f, *model.PlacedDrop.back());
    model.DropChestChance = 12;
    model.DropChestCooldown = 70.5f;
    model.DropAxeChance = 3;
    model.DropAxeCooldown = 40.25f;
    model.DropChestTime = 9.0f;

    std::vector<std::uint8_t> buffer(512, 0);
    int written = model.Serialize(buffer, 0);
    // Five stored drops of 36 bytes, the last id, two counts and four rates of 4 bytes make 208.
    // The chest in flight adds nothing.
    EXPECT_EQ(written, 4 + 4 + 2 * 36 + 4 + 3 * 36 + 16);

    GameDropModel restored;
    // Already present before loading, so the sizes below show that the record replaces the lists
    // instead of adding to them.
    restored.RegisterDrop(DropKind::Coin, Vec3{}, 1);
    EXPECT_EQ(restored.Deserialize(buffer, 0), written);
    ASSERT_EQ(restored.PendingDrop.size(), 2u);
    ASSERT_EQ(restored.PlacedDrop.size(), 3u);
    EXPECT_TRUE(restored.PickedUpDrop.empty());
    EXPECT_EQ(restored.PendingDrop[0]->Id, 4);
    EXPECT_EQ(restored.PendingDrop[1]->Amount, 5);
    EXPECT_EQ(restored.PlacedDrop[2]->PickupPosition, (Vec3{0, 0, 2}));
    EXPECT_EQ(restored.PlacedDrop[1]->SpawnPosition, (Vec3{1, 0, 0}));
    EXPECT_FLOAT_EQ(restored.PlacedDrop[0]->SpawnTime, 0.0f);
    for (const auto& drop : restored.PlacedDrop) {
        EXPECT_TRUE(drop->IsShuffled);
        EXPECT_TRUE(drop->IsDirty);
    }
    EXPECT_EQ(restored.DropChestChance, 12);
    EXPECT_FLOAT_EQ(restored.DropChestCooldown, 70.5f);
    EXPECT_EQ(restored.DropAxeChance, 3);
    EXPECT_FLOAT_EQ(restored.DropAxeCooldown, 40.25f);
    // The last chest time is not stored, so a restored game counts the cooldown from 0 again.
    EXPECT_FLOAT_EQ(restored.DropChestTime, 0.0f);
    // Ids keep counting across restarts.
    EXPECT_EQ(restored.LastId(), 6);
    EXPECT_EQ(restored.RegisterDrop(DropKind::Wood, Vec3{}, 1).Id, 7);
}
