#pragma once

#include <memory>
#include <vector>

#include "core/Random.h"
#include "models/DropModel.h"
#include "records/FieldTableRecord.h"

// Owns every drop and moves each through four stages: pending (registered by a hit), placed (lying
// in the world), picked up (flying to the avatar) and disposed (to be removed from the scene). A
// drop is in exactly one list at a time. Decides at registration what a hit yields.
class GameDropModel : public FieldTableRecord<GameDropModel> {
public:
    // A hit worth more than this becomes one wood pack.
    static constexpr int CountDropToMakeWoodPack = 20;

    GameDropModel() = default;
    GameDropModel(const GameDropModel&) = delete;
    GameDropModel& operator=(const GameDropModel&) = delete;

    std::vector<std::unique_ptr<DropModel>> PendingDrop;
    std::vector<std::unique_ptr<DropModel>> PlacedDrop;
    std::vector<std::unique_ptr<DropModel>> PickedUpDrop;
    std::vector<std::unique_ptr<DropModel>> DisposedDrop;

    // Game time of the last chest / axe; not stored, so both cooldowns start at game time 0.
    float DropChestTime = 0.0f;
    float DropChestCooldown = 80.0f;
    // Percent.
    int DropChestChance = 8;
    float DropAxeTime = 0.0f;
    float DropAxeCooldown = 50.0f;
    int DropAxeChance = 10;

    // The last id issued; ids keep counting across restarts.
    int LastId() const { return _lastId; }

    DropModel& RegisterDrop(DropKind kind, Vec3 spawnPosition, int amount, bool isShuffled = true);
    // What one hit of `amount` units yields, first match wins: a wood pack for a big hit, a chest, a
    // golden axe, a long axe, else two wood drops per unit.
    void RegisterDrop(::Random& random, float tick, Vec3 position, int amount);
    // No number is drawn while the cooldown runs.
    bool IsChanceToDropChest(::Random& random, float tick) const;
    bool IsChanceToDropAxe(::Random& random, float tick) const;

    void PlaceDrop(DropModel& drop);
    void PickupDrop(float tick, DropModel& drop);
    void DisposeDrop(DropModel& drop);
    // After the scene removed the disposed drop's objects. The records are kept for later drop:
    // a hit registers drop many times a minute, and reusing them keeps those frames from allocating.
    void CleanUpDisposedDrop();

    template <typename Self, typename Io> static void Fields(Self& self, Io& io) {
        io.Field("LastId", self._lastId);
        io.List("PendingDrop", self.PendingDrop, DropModel::RecordBytes);
        io.List("PlacedDrop", self.PlacedDrop, DropModel::RecordBytes);
        io.Field("DropChestChance", self.DropChestChance);
        io.Field("DropChestCooldown", self.DropChestCooldown);
        io.Field("DropAxeChance", self.DropAxeChance);
        io.Field("DropAxeCooldown", self.DropAxeCooldown);
    }

private:
    // A disposed record ready for the next registration, reset as new.
    std::unique_ptr<DropModel> TakeSpareDrop();

    int _lastId = 0;
    std::vector<std::unique_ptr<DropModel>> _spareDrop;
};
