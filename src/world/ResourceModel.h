#pragma once

#include "core/ReactiveProperty.h"
#include "core/Vec.h"
#include "persistence/IBinarySerializable.h"
#include "world/ResourceKind.h"

// One counted quantity: a tree or chest in the world, a building's cost counter, one of the
// player's own counters or a sawmill's stock. The amounts are reactive so the interface follows
// them without polling.
class ResourceModel : public IBinarySerializable {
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
    bool IsDirty = true;
    float LastModifyTime = 0.0f;
    float RenewResourceCouldown = 8.0f;

    int Serialize(ByteSpan buffer, int offset) const override;
    // Writes the amounts through their properties, so listeners hear the restored values.
    int Deserialize(ConstByteSpan buffer, int offset) override;
};
