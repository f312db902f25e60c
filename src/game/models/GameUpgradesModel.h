#pragma once

#include <memory>
#include <vector>

#include "models/UpgradeModel.h"
#include "records/FieldTableRecord.h"

// Every upgrade level with its price, value and state, and for each kind the level owned now and
// the level on sale next.
class GameUpgradesModel : public FieldTableRecord<GameUpgradesModel> {
public:
    // Starts with the built-in table.
    GameUpgradesModel();
    GameUpgradesModel(const GameUpgradesModel&) = delete;
    GameUpgradesModel& operator=(const GameUpgradesModel&) = delete;

    // Per kind in the order of UpgradeKind: the highest owned level (kinds owning none missing).
    std::vector<UpgradeModel*> CurrentUpgrades;
    // Per kind in that order: the lowest level not owned (kinds at their last level missing).
    std::vector<UpgradeModel*> NextUpgrades;

    // Sorts the table by level and rebuilds CurrentUpgrades and NextUpgrades.
    void RecalculateUpgrades();
    // The first entry with that kind and level; none when there is no such level.
    UpgradeModel* GetUpgrade(UpgradeKind kind, int level) const;
    // The top of the unbroken run of owned levels from the lowest one; 0 when none.
    int GetUpgradeLevel(UpgradeKind kind) const;
    const std::vector<std::unique_ptr<UpgradeModel>>& Upgrades() const { return _upgrades; }
    // A new game's table from its world document in place of the built-in one.
    void ReplaceTable(std::vector<std::unique_ptr<UpgradeModel>> table);

    // The record is the table of levels; a stored table replaces the built-in one, prices and
    // values included.
    template <typename Self, typename Io> static void Fields(Self& self, Io& io) {
        io.List({}, self._upgrades, UpgradeModel::RecordBytes);
    }

private:
    friend class RecordReader;

    void AfterRead() { RecalculateUpgrades(); }

    std::vector<std::unique_ptr<UpgradeModel>> _upgrades;
};
