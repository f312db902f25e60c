/*
 * Holds the table of upgrade levels and derives from it, for each kind, the highest owned level
 * and the lowest one not owned. CurrentUpgrades and NextUpgrades hold plain pointers to objects
 * owned by _upgrades, so RecalculateUpgrades has to run after the table is replaced or an
 * IsPurchased flag changes. It also sorts the table by level, and GetUpgradeLevel relies on that
 * order.
 */
#include "gameplay/GameUpgradesModel.h"

#include <algorithm>

#include "gameplay/UpgradeTable.h"

namespace {
constexpr UpgradeKind AllKinds[] = {UpgradeKind::AxeForce, UpgradeKind::DropMagnet, UpgradeKind::SawmillRate,
                                    UpgradeKind::SawmillCapacity};
} // namespace

GameUpgradesModel::GameUpgradesModel() : _upgrades(CreateBuiltInUpgradeTable()) {
    RecalculateUpgrades();
}

void GameUpgradesModel::ReplaceTable(std::vector<std::unique_ptr<UpgradeModel>> table) {
    _upgrades = std::move(table);
    RecalculateUpgrades();
}

void GameUpgradesModel::RecalculateUpgrades() {
    // The old pointers are dropped first: after ReplaceTable they refer to destroyed objects.
    CurrentUpgrades.clear();
    NextUpgrades.clear();
    std::stable_sort(_upgrades.begin(), _upgrades.end(),
                     [](const std::unique_ptr<UpgradeModel>& a, const std::unique_ptr<UpgradeModel>& b) {
                         return a->Level < b->Level;
                     });
    for (UpgradeKind kind : AllKinds) {
        UpgradeModel* current = nullptr;
        UpgradeModel* next = nullptr;
        for (const auto& upgrade : _upgrades) {
            if (upgrade->Kind != kind) {
                continue;
            }
            // Levels come in ascending order, so the last owned one wins for current and the first
            // unowned one for next.
            if (upgrade->IsPurchased) {
                current = upgrade.get();
            } else if (!next) {
                next = upgrade.get();
            }
        }
        if (current) {
            CurrentUpgrades.push_back(current);
        }
        if (next) {
            NextUpgrades.push_back(next);
        }
    }
}

UpgradeModel* GameUpgradesModel::GetUpgrade(UpgradeKind kind, int level) const {
    for (const auto& upgrade : _upgrades) {
        if (upgrade->Kind == kind && upgrade->Level == level) {
            return upgrade.get();
        }
    }
    return nullptr;
}

int GameUpgradesModel::GetUpgradeLevel(UpgradeKind kind) const {
    int level = 0;
    for (const auto& upgrade : _upgrades) {
        if (upgrade->Kind != kind) {
            continue;
        }
        // Counting stops at the first gap: with levels 1 and 3 owned but not 2, the result is 1.
        if (!upgrade->IsPurchased || upgrade->Level <= level) {
            break;
        }
        level = upgrade->Level;
    }
    return level;
}
