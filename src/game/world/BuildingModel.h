#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "core/Vec.h"
#include "records/FieldTableRecord.h"
#include "world/BuildingKind.h"
#include "world/BuildingPair.h"
#include "world/ModelIndexes.h"
#include "world/ResourceModel.h"
#include "world/ResourcePair.h"

// Anything the player opens by paying for it. Carries its price as cost counters, the level the
// player needs before paying, and the buildings and resources its opening reveals.
class BuildingModel : public FieldTableRecord<BuildingModel> {
public:
    // A building record is MinRecordBytes + 41 per cost + 8 per child pair.
    static constexpr int MinRecordBytes = 51;

    BuildingModel() = default;
    BuildingModel(BuildingKind kind, int id, Vec3 position, Vec3 forward, int levelRequirement,
                  bool isAllowedToOpenForAds, std::vector<std::unique_ptr<ResourceModel>> costs);
    BuildingModel(const BuildingModel&) = delete;
    BuildingModel& operator=(const BuildingModel&) = delete;

    BuildingKind Kind = BuildingKind::Island;
    int Id = 0;
    Vec3 Position{};
    Vec3 Forward{};
    bool IsOpen = false;
    int LevelRequirement = 0;
    bool IsAllowedToOpenForAds = false;
    // Kind is the resource paid, TotalAmount the price, Amount what has been paid so far.
    std::vector<std::unique_ptr<ResourceModel>> Costs;
    std::vector<BuildingPair> ChildBuildings;
    std::vector<ResourcePair> ChildResources;
    bool IsVisible = false;

    // Not stored: a restored building starts dirty and can be activated at once.
    DirtyFlag IsDirty = true;
    float LastActivationTime = -std::numeric_limits<float>::infinity();

    // The upgrade shop waits between two openings of its screen; other buildings act at once.
    float ActivationTimeout() const { return Kind == BuildingKind::UpgradeShop ? 5.0f : 0.0f; }
    bool IsTimeToActivate(float tick) const { return LastActivationTime + ActivationTimeout() < tick; }
    void Activate(float tick) { LastActivationTime = tick; }

    bool IsAllPaid() const;

    bool IsChildBuildingExists(BuildingKind pairedKind, int pairedId) const;
    // No duplicate check: callers test with IsChildBuildingExists first.
    void AddChildBuilding(BuildingKind kind, int id) { ChildBuildings.emplace_back(kind, id); }
    bool IsChildResourceExists(ResourceKind pairedKind, int pairedId) const;
    void AddChildResource(ResourceKind kind, int id) { ChildResources.emplace_back(kind, id); }

    template <typename Self, typename Io> static void Fields(Self& self, Io& io) {
        io.Field("Kind", self.Kind);
        io.Field("Id", self.Id);
        io.Field("Position", self.Position);
        io.Field("Forward", self.Forward);
        io.Field("LevelRequirement", self.LevelRequirement);
        io.Field("IsAllowedToOpenForAds", self.IsAllowedToOpenForAds);
        io.Field("IsOpen", self.IsOpen);
        io.List("Costs", self.Costs, ResourceModel::RecordBytes);
        io.List("ChildBuildings", self.ChildBuildings, BuildingPair::RecordBytes);
        io.List("ChildResources", self.ChildResources, ResourcePair::RecordBytes);
        // Stored after the lists, although IsOpen comes before them.
        io.Field("IsVisible", self.IsVisible);
    }
};
