#pragma once

#include "core/ReactiveProperty.h"
#include "core/Vec.h"
#include "records/FieldTableRecord.h"
#include "world/ModelIndexes.h"
#include "world/ResourceKind.h"

// One counted quantity: a tree or chest in the world, a building's cost counter, one of the
// player's own counters or a sawmill's stock. The amounts are reactive so the interface follows
// them without polling.
class ResourceModel : public FieldTableRecord<ResourceModel> {
public:
    // A stored resource record is always this long.
    static constexpr int RecordBytes = 41;
    static constexpr int MinRecordBytes = RecordBytes;

    ResourceModel() = default;
    ResourceModel(ResourceKind kind, int id, Vec3 position, Vec3 forward, int amount, int totalAmount);
    ResourceModel(const ResourceModel&) = delete;
    ResourceModel& operator=(const ResourceModel&) = delete;

    ResourceKind Kind = ResourceKind::Wood;
    int Id = 0;
    Vec3 Position{};
    Vec3 Forward{};
    IntReactiveProperty Amount{0};
    IntReactiveProperty TotalAmount{0};
    bool IsVisible = false;

    // Not stored: every restored resource starts dirty, with a fresh renewal clock.
    DirtyFlag IsDirty = true;
    float LastModifyTime = 0.0f;
    float RenewResourceCouldown = 8.0f;
    // Its position in the world's list of resources, as the world's indexes last counted it.
    int WorldIndex = -1;

    template <typename Self, typename Io> static void Fields(Self& self, Io& io) {
        io.Field("Kind", self.Kind);
        io.Field("Id", self.Id);
        io.Field("Position", self.Position);
        io.Field("Forward", self.Forward);
        // Read back through the properties, so listeners hear the restored values.
        io.Field("Amount", self.Amount);
        io.Field("TotalAmount", self.TotalAmount);
        io.Field("IsVisible", self.IsVisible);
    }
};
