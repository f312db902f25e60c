/*
 * Builds the starting upgrade table from constant rows, creating one owned object per row for the
 * caller to keep.
 */
#include "gameplay/UpgradeTable.h"

namespace {
// One level of one kind; its fields feed the UpgradeModel constructor, which also gets the shared
// experience and the owned flag.
struct LevelRow {
    UpgradeKind kind;
    int level;
    float value;
    int price;
    bool isFreeUpgradeAvailable;
};

// Every level awards the same experience, whatever its price.
constexpr int LevelExperience = 5;

// Levels of a kind must run from 1 without gaps, because the next level is looked up as the owned
// one plus 1: if level 2 were missing, level 3 could not be reached from level 1.
constexpr LevelRow BuiltInLevels[] = {
    {UpgradeKind::AxeForce, 1, 1.0f, 100, true},
    {UpgradeKind::AxeForce, 2, 2.0f, 150, true},
    {UpgradeKind::AxeForce, 3, 3.0f, 250, false},
    {UpgradeKind::DropMagnet, 1, 1.0f, 100, true},
    {UpgradeKind::DropMagnet, 2, 2.0f, 150, true},
    {UpgradeKind::DropMagnet, 3, 3.0f, 250, false},
    {UpgradeKind::SawmillRate, 1, 1.0f, 100, true},
    {UpgradeKind::SawmillRate, 2, 2.0f, 250, true},
    {UpgradeKind::SawmillRate, 3, 3.0f, 500, false},
    {UpgradeKind::SawmillCapacity, 1, 50.0f, 100, true},
    {UpgradeKind::SawmillCapacity, 2, 300.0f, 250, true},
    {UpgradeKind::SawmillCapacity, 3, 1000.0f, 800, false},
};
} // namespace

std::vector<std::unique_ptr<UpgradeModel>> CreateBuiltInUpgradeTable() {
    std::vector<std::unique_ptr<UpgradeModel>> table;
    for (const LevelRow& row : BuiltInLevels) {
        // Only the first level of each kind is owned from the start.
        table.push_back(std::make_unique<UpgradeModel>(row.kind, row.level, LevelExperience, row.value,
                                                       row.price, row.isFreeUpgradeAvailable,
                                                       row.level == 1));
    }
    return table;
}
