#pragma once

#include "persistence/IBinarySerializable.h"
#include "world/BuildingKind.h"

// A reference to another building by its key; a building lists the buildings its opening reveals.
class BuildingPair : public IBinarySerializable {
public:
    static constexpr int RecordBytes = 8;

    BuildingPair() = default;
    BuildingPair(BuildingKind kind, int id) : Kind(kind), Id(id) {}

    BuildingKind Kind = BuildingKind::Island;
    int Id = 0;

    int Serialize(ByteSpan buffer, int offset) const override;
    int Deserialize(ConstByteSpan buffer, int offset) override;

    template <typename Self, typename Io> static void Fields(Self& self, Io& io) {
        io.Enum(self.Kind);
        io.Field(self.Id);
    }
};
