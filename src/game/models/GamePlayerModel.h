#pragma once

#include <memory>
#include <vector>

#include "core/Random.h"
#include "core/ReactiveProperty.h"
#include "core/Vec.h"
#include "models/DigToolModel.h"
#include "records/FieldTableRecord.h"
#include "world/ResourceModel.h"

// The player: level and experience, own wood and coins, the permanent axe and the tool in hand,
// the pickup radius, and the values the avatar and the rules exchange every frame.
class GamePlayerModel : public FieldTableRecord<GamePlayerModel> {
public:
    GamePlayerModel();
    GamePlayerModel(const GamePlayerModel&) = delete;
    GamePlayerModel& operator=(const GamePlayerModel&) = delete;

    IntReactiveProperty Level{1};
    IntReactiveProperty Experience{0};
    // The experience that completes the current level.
    IntReactiveProperty MaxExperience{20};
    // A tree is in reach and the tool was ready this frame.
    bool IsTreeInRange = false;
    // The avatar's swing landed; consumed by digging.
    bool IsHit = false;
    Vec2 Input{};
    Vec3 Position{0.0f, -1.0f, 0.0f};
    Vec3 Forward{0.0f, 0.0f, -1.0f};
    Vec3 Velocity{0.0f, 0.0f, -1.0f};
    float Speed = 4.0f;
    // Stored and restored; no rule reads it.
    int MaxWoodCapacity = 100;
    // Coins won by exchanges that the scene has not yet shown flying. Not stored.
    int TotalExchangedCoins = 0;
    // The permanent axe, raised by the axe-force upgrade.
    std::unique_ptr<DigToolModel> MainDigTool;
    // The tool in hand: MainDigTool or the timed axe this model holds.
    DigToolModel* ActiveDigTool = nullptr;
    // Whole seconds left of a timed tool, for the HUD.
    IntReactiveProperty ActiveDigToolTimeLeft{0};
    // Distance within which placed drop is picked up.
    float MagnetResourcesPower = 1.0f;

    // The player's counters (Coins, then Wood in a new game), in insertion order.
    const std::vector<std::unique_ptr<ResourceModel>>& Resources() const { return _resources; }

    // At most one level per call; the remainder stays in Experience.
    void AddExperience(int amount);
    // One experience for a quarter of the picked-up wood.
    void AddExperienceForDrop(::Random& random);
    void AddExperienceForChest(::Random& random);
    void AddExperienceForDigTool(::Random& random);
    void AddExperienceForBuilding(::Random& random);
    void AddExperienceForUpgrade(int amount) { AddExperience(amount); }

    // False while the tool in hand recharges; otherwise marks it used at `tick`.
    bool TryUseDigTool(float tick);
    void SelectMainDigTool();
    // Takes over the force of the tool in hand.
    void SelectLongAxe(float tick);
    void SelectGoldenAxe(float tick);

    // All or nothing: returns toRate, or 0 when the source holds less than fromRate.
    int ExchangeResources(ResourceKind fromKind, int fromRate, ResourceKind toKind, int toRate);
    // No upper bound: MaxWoodCapacity is not applied.
    void CollectResource(ResourceKind kind, int amount);
    // The counter of Wood or Coins; asking for another kind is an error of the caller.
    ResourceModel& GetResource(ResourceKind kind) const;

    // Reading sets Level, Experience and MaxExperience through their properties and builds new
    // counters and a new main axe.
    template <typename Self, typename Io> static void Fields(Self& self, Io& io) {
        io.Field("Level", self.Level);
        io.Field("Experience", self.Experience);
        io.Field("MaxExperience", self.MaxExperience);
        io.Field("Speed", self.Speed);
        io.Field("MaxWoodCapacity", self.MaxWoodCapacity);
        io.List("Resources", self._resources, ResourceModel::RecordBytes);
        io.Field("MainDigTool", self.MainDigTool);
        io.Field("MagnetResourcesPower", self.MagnetResourcesPower);
    }

private:
    friend class RecordReader;

    void HoldTimedTool(const DigToolModel& tool, float tick);
    // The restored counters are found by their kind: a kind stored twice is refused, and a missing
    // Wood or Coins counter is added empty so every caller finds the two it asks for. The tool in
    // hand is never stored, so the main axe is in hand again.
    void AfterRead();

    std::vector<std::unique_ptr<ResourceModel>> _resources;
    // The golden or long axe while one is in hand (ActiveDigTool points at it), kept for the next.
    std::unique_ptr<DigToolModel> _timedDigTool;
};
