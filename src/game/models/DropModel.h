#pragma once

#include "core/Vec.h"
#include "models/DropKind.h"
#include "records/FieldTableRecord.h"

// One piece of drop on its way from a hit to the backpack.
class DropModel : public FieldTableRecord<DropModel> {
public:
    // A stored drop record is always this long.
    static constexpr int RecordBytes = 36;

    int Id = 0;
    DropKind Kind = DropKind::Wood;
    // Where the drop comes from: the dug resource's position.
    Vec3 SpawnPosition{};
    // Where it lands and waits.
    Vec3 PickupPosition{};
    int Amount = 0;
    // Not stored: game times at which it was placed and picked up (or expired).
    float SpawnTime = 0.0f;
    float PickupTime = 0.0f;
    // A shuffled drop lands at a random point around its spawn position.
    bool IsShuffled = true;
    bool IsDirty = true;

    template <typename Self, typename Io> static void Fields(Self& self, Io& io) {
        io.Field("Id", self.Id);
        io.Field("Kind", self.Kind);
        io.Field("SpawnPosition", self.SpawnPosition);
        io.Field("PickupPosition", self.PickupPosition);
        io.Field("Amount", self.Amount);
    }
};
