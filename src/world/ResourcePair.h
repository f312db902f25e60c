#pragma once

#include "persistence/IBinarySerializable.h"
#include "world/ResourceKind.h"

// A reference to a world resource by its key; a building lists the resources its opening reveals.
class ResourcePair : public IBinarySerializable {
public:
    static constexpr int RecordBytes = 8;

    ResourcePair() = default;
    ResourcePair(ResourceKind kind, int id) : Kind(kind), Id(id) {}

    ResourceKind Kind = ResourceKind::Wood;
    int Id = 0;

    int Serialize(ByteSpan buffer, int offset) const override;
    int Deserialize(ConstByteSpan buffer, int offset) override;

    template <typename Self, typename Io> static void Fields(Self& self, Io& io) {
        io.Enum(self.Kind);
        io.Field(self.Id);
    }
};
