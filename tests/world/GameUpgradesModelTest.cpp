/*
 * Checks the table of upgrades and the lists worked out from it. An entry is one level of one
 * kind, and owning it is a flag on the entry. RecalculateUpgrades turns the flags into
 * CurrentUpgrades and NextUpgrades, so it has to follow a flag changed by hand. Loading a record
 * replaces the whole table and brings these lists up to date by itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include "models/GameUpgradesModel.h"

TEST(GameUpgradesModelTest, BuiltInTableOwnsTheFirstLevelOfEveryKind) {
    GameUpgradesModel model;
    ASSERT_EQ(model.Upgrades().size(), 12u);
    ASSERT_EQ(model.CurrentUpgrades.size(), 4u);
    ASSERT_EQ(model.NextUpgrades.size(), 4u);
    // Both lists keep the kinds in this order; the next test relies on it when it reads axe force
    // at 0 and the magnet at 1.
    const UpgradeKind kinds[] = {UpgradeKind::AxeForce, UpgradeKind::DropMagnet, UpgradeKind::SawmillRate,
                                 UpgradeKind::SawmillCapacity};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(model.CurrentUpgrades[i]->Kind, kinds[i]);
        EXPECT_EQ(model.CurrentUpgrades[i]->Level, 1);
        EXPECT_EQ(model.NextUpgrades[i]->Level, 2);
        EXPECT_EQ(model.GetUpgradeLevel(kinds[i]), 1);
    }
    UpgradeModel* capacity = model.GetUpgrade(UpgradeKind::SawmillCapacity, 3);
    ASSERT_NE(capacity, nullptr);
    EXPECT_FLOAT_EQ(capacity->Value, 1000.0f);
    EXPECT_EQ(capacity->Price, 800);
    EXPECT_FALSE(capacity->IsFreeUpgradeAvailable);
    EXPECT_EQ(capacity->Experience, 5);
    EXPECT_EQ(model.GetUpgrade(UpgradeKind::SawmillRate, 2)->Price, 250);
    // A level the table does not have gives null, not an exception.
    EXPECT_EQ(model.GetUpgrade(UpgradeKind::AxeForce, 4), nullptr);
}

TEST(GameUpgradesModelTest, LevelsFollowTheOwnedEntries) {
    GameUpgradesModel model;
    model.GetUpgrade(UpgradeKind::AxeForce, 2)->IsPurchased = true;
    model.RecalculateUpgrades();
    EXPECT_EQ(model.GetUpgradeLevel(UpgradeKind::AxeForce), 2);
    EXPECT_EQ(model.CurrentUpgrades[0]->Level, 2);
    EXPECT_EQ(model.NextUpgrades[0]->Level, 3);

    model.GetUpgrade(UpgradeKind::AxeForce, 3)->IsPurchased = true;
    model.RecalculateUpgrades();
    EXPECT_EQ(model.GetUpgradeLevel(UpgradeKind::AxeForce), 3);
    // The kind at its last level has no next entry; the others keep theirs.
    ASSERT_EQ(model.NextUpgrades.size(), 3u);
    // The later kinds move up when one drops out, so the same index no longer means the same kind
    // in both lists.
    EXPECT_EQ(model.NextUpgrades[0]->Kind, UpgradeKind::DropMagnet);

    // The owned level is the top of the unbroken run from the lowest level.
    model.GetUpgrade(UpgradeKind::DropMagnet, 3)->IsPurchased = true;
    model.RecalculateUpgrades();
    // Levels 1 and 3 are owned and 2 is not. The level stops at the gap, CurrentUpgrades shows the
    // highest owned entry, and NextUpgrades offers the missing 2.
    EXPECT_EQ(model.GetUpgradeLevel(UpgradeKind::DropMagnet), 1);
    EXPECT_EQ(model.CurrentUpgrades[1]->Level, 3);
    EXPECT_EQ(model.NextUpgrades[0]->Level, 2);
}

TEST(GameUpgradesModelTest, StoredTableReplacesTheBuiltInOne) {
    GameUpgradesModel source;
    source.GetUpgrade(UpgradeKind::SawmillRate, 2)->Price = 999;
    // No recalculation is needed before saving: the record carries the flag, and the loaded model
    // reports level 2 from it.
    source.GetUpgrade(UpgradeKind::SawmillRate, 2)->IsPurchased = true;
    std::vector<std::uint8_t> buffer(400, 0);
    int written = source.Serialize(buffer, 0);
    EXPECT_EQ(written, 4 + 12 * 22);

    // A table of one entry, level 2 stored before level 1.
    std::vector<std::uint8_t> small(4 + 2 * 22, 0);
    int n = ByteConverter::ToByteArray(std::int32_t{2}, small, 0);
    n += UpgradeModel(UpgradeKind::DropMagnet, 2, 7, 2.5f, 10, false, false).Serialize(small, n);
    UpgradeModel(UpgradeKind::DropMagnet, 1, 7, 1.0f, 5, true, true).Serialize(small, n);

    GameUpgradesModel restored;
    EXPECT_EQ(restored.Deserialize(small, 0), 48);
    ASSERT_EQ(restored.Upgrades().size(), 2u);
    // Level 1 comes first although it was stored second, so loading puts the entries in order.
    EXPECT_EQ(restored.Upgrades()[0]->Level, 1);
    EXPECT_EQ(restored.GetUpgradeLevel(UpgradeKind::DropMagnet), 1);
    // A kind without entries has level 0 and adds nothing to NextUpgrades.
    EXPECT_EQ(restored.GetUpgradeLevel(UpgradeKind::AxeForce), 0);
    ASSERT_EQ(restored.NextUpgrades.size(), 1u);
    EXPECT_FLOAT_EQ(restored.NextUpgrades[0]->Value, 2.5f);

    // Loads the full table over the small one, so nothing of the two entries may remain.
    EXPECT_EQ(restored.Deserialize(buffer, 0), written);
    EXPECT_EQ(restored.GetUpgrade(UpgradeKind::SawmillRate, 2)->Price, 999);
    EXPECT_EQ(restored.GetUpgradeLevel(UpgradeKind::SawmillRate), 2);
}
