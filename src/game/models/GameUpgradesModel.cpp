/*
 * Keeps the table of upgrade levels sorted and derives from it what is owned and what is on sale
 * for each kind. CurrentUpgrades and NextUpgrades point into the table, so RecalculateUpgrades
 * must run after the table is replaced or a purchase flag changes. GetUpgradeLevel relies on the
 * same sorting.
 */
#include "models/GameUpgradesModel.h"

#include <algorithm>

#include "models/UpgradeTable.h"

namespace {
constexpr UpgradeKind AllKinds[] = {UpgradeKind::AxeForce, UpgradeKind::DropMagnet, UpgradeKind::SawmillRate,
                                    UpgradeKind::SawmillCapacity};
} // namespace

GameUpgradesModel::GameUpgradesModel() : _upgrades(CreateBuiltInUpgradeTable()) {
    RecalculateUpgrades();
}

void GameUpgradesModel::ReplaceTable(std::vector<std::unique_ptr<UpgradeModel>> table) {
    // The old entries are destroyed here, leaving both derived lists pointing at nothing valid
    // until the recalculation.
    _upgrades = std::move(table);
    RecalculateUpgrades();
}

void GameUpgradesModel::RecalculateUpgrades() {
    CurrentUpgrades.clear();
    NextUpgrades.clear();
    // By level, equals keeping their order: an insertion sort, which (unlike std::stable_sort)
    // needs no buffer, since this runs on every purchase and the list is short and nearly sorted.
    for (std::size_t i = 1; i < _upgrades.size(); ++i) {
        for (std::size_t j = i; j > 0 && _upgrades[j]->Level < _upgrades[j - 1]->Level; --j) {
            std::swap(_upgrades[j], _upgrades[j - 1]);
        }
    }
    for (UpgradeKind kind : AllKinds) {
        UpgradeModel* current = nullptr;
        UpgradeModel* next = nullptr;
        for (const auto& upgrade : _upgrades) {
            if (upgrade->Kind != kind) {
                continue;
            }
            // Because levels ascend, the last owned entry is the highest and the first unowned one
            // the lowest. With levels 1 and 3 owned but not 2, current is 3 and next is 2.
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
        // The first gap ends the run, so owning 1 and 3 without 2 gives 1. A repeated level ends
        // it as well.
        if (!upgrade->IsPurchased || upgrade->Level <= level) {
            break;
        }
        level = upgrade->Level;
    }
    return level;
}
