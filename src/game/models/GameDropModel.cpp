/*
 * Decides what a hit yields and hands each drop from list to list by moving its unique_ptr, so a
 * reference to a drop stays valid across the stages. Placing, picking up and disposing each accept
 * a drop only from the stage before and otherwise change nothing. Disposed records end in a spare
 * list, which registration draws from before it allocates.
 */
#include "models/GameDropModel.h"

#include <algorithm>

namespace {
using DropList = std::vector<std::unique_ptr<DropModel>>;

// Moves the drop from one stage's list to the end of another's; a drop not in `from` stays put.
bool MoveDrop(DropModel& drop, DropList& from, DropList& to) {
    auto found = std::find_if(from.begin(), from.end(), [&drop](const std::unique_ptr<DropModel>& held) {
        return held.get() == &drop;
    });
    if (found == from.end()) {
        return false;
    }
    // Both lists must differ: appending to the list that `found` points into could invalidate it
    // before the erase.
    to.push_back(std::move(*found));
    from.erase(found);
    return true;
}

bool Roll(::Random& random, float tick, float lastTime, float cooldown, int chance) {
    // The cooldown must be exceeded, not just reached: with a last time of 0 and a cooldown of 80,
    // tick 80 still fails. A chance of 8 then accepts draws 0 to 7.
    if (!(tick > lastTime + cooldown)) {
        return false;
    }
    return random.Next(0, 100) < chance;
}
} // namespace

// The reset comes at reuse, not at disposal, so no old pickup time or amount reaches the new drop.
std::unique_ptr<DropModel> GameDropModel::TakeSpareDrop() {
    if (_spareDrop.empty()) {
        return std::make_unique<DropModel>();
    }
    std::unique_ptr<DropModel> drop = std::move(_spareDrop.back());
    _spareDrop.pop_back();
    *drop = DropModel{};
    return drop;
}

void GameDropModel::CleanUpDisposedDrop() {
    for (std::unique_ptr<DropModel>& drop : DisposedDrop) {
        _spareDrop.push_back(std::move(drop));
    }
    DisposedDrop.clear();
}

DropModel& GameDropModel::RegisterDrop(DropKind kind, Vec3 spawnPosition, int amount, bool isShuffled) {
    std::unique_ptr<DropModel> drop = TakeSpareDrop();
    drop->Id = ++_lastId;
    drop->Kind = kind;
    drop->SpawnPosition = spawnPosition;
    drop->Amount = amount;
    drop->IsShuffled = isShuffled;
    drop->IsDirty = true;
    PendingDrop.push_back(std::move(drop));
    return *PendingDrop.back();
}

void GameDropModel::RegisterDrop(::Random& random, float tick, Vec3 position, int amount) {
    // A hit of exactly 20 units goes on to the rolls below; 21 become a pack.
    if (amount > CountDropToMakeWoodPack) {
        RegisterDrop(DropKind::WoodPack, position, amount);
        return;
    }
    if (IsChanceToDropChest(random, tick)) {
        DropChestTime = tick;
        RegisterDrop(DropKind::Chest, position, 1);
        return;
    }
    if (IsChanceToDropAxe(random, tick)) {
        DropAxeTime = tick;
        RegisterDrop(DropKind::GoldenAxe, position, 1);
        return;
    }
    // A second draw, made only after the golden axe failed: with the cooldown over and a chance of
    // 10, the long axe gets 10% of the remaining 90%, so 9%.
    if (IsChanceToDropAxe(random, tick)) {
        DropAxeTime = tick;
        RegisterDrop(DropKind::LongAxe, position, 1);
        return;
    }
    for (int i = 0; i < 2 * amount; ++i) {
        RegisterDrop(DropKind::Wood, position, 1);
    }
}

bool GameDropModel::IsChanceToDropChest(::Random& random, float tick) const {
    return Roll(random, tick, DropChestTime, DropChestCooldown, DropChestChance);
}

bool GameDropModel::IsChanceToDropAxe(::Random& random, float tick) const {
    return Roll(random, tick, DropAxeTime, DropAxeCooldown, DropAxeChance);
}

void GameDropModel::PlaceDrop(DropModel& drop) {
    if (MoveDrop(drop, PendingDrop, PlacedDrop)) {
        drop.IsDirty = true;
    }
}

void GameDropModel::PickupDrop(float tick, DropModel& drop) {
    if (MoveDrop(drop, PlacedDrop, PickedUpDrop)) {
        drop.PickupTime = tick;
        drop.IsDirty = true;
    }
}

void GameDropModel::DisposeDrop(DropModel& drop) {
    if (MoveDrop(drop, PickedUpDrop, DisposedDrop)) {
        drop.IsDirty = true;
    }
}
