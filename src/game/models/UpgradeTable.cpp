/*
 * Builds the upgrade levels of a new game from a constant table of rows. CreateBuiltInUpgradeTable
 * passes the rows one by one to CreateUpgradeLevel, which adds what the rows leave out: the
 * experience and the ownership. The returned vector owns the models and keeps the row order.
 */
#include "models/UpgradeTable.h"

namespace {
struct LevelRow {
    UpgradeKind kind;
    int level;
    float value;
    int price;
    bool isFreeUpgradeAvailable;
};

constexpr int LevelExperience = 5;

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
        table.push_back(
            CreateUpgradeLevel(row.kind, row.level, row.value, row.price, row.isFreeUpgradeAvailable));
    }
    return table;
}

std::unique_ptr<UpgradeModel> CreateUpgradeLevel(UpgradeKind kind, int level, float value, int price,
                                                 bool isFreeUpgradeAvailable) {
    // Level 1 starts purchased whatever its price: the AxeForce row at 100 is owned at once, while
    // level 2 at 150 is not.
    return std::make_unique<UpgradeModel>(kind, level, LevelExperience, value, price, isFreeUpgradeAvailable,
                                          level == 1);
}
