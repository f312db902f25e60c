#pragma once

#include "core/Vec.h"
#include "gameplay/DropKind.h"
#include "persistence/IBinarySerializable.h"

// One piece of drop on its way from a hit to the backpack.
class DropModel : public IBinarySerializable {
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

    int Serialize(ByteSpan buffer, int offset) const override;
    int Deserialize(ConstByteSpan buffer, int offset) override;

    template <typename Self, typename Io> static void Fields(Self& self, Io& io) {
        io.Field(self.Id);
        io.Enum(self.Kind);
        io.Field(self.SpawnPosition);
        io.Field(self.PickupPosition);
        io.Field(self.Amount);
    }
};
