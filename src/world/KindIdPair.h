#pragma once

#include "persistence/IBinarySerializable.h"
#include "persistence/RecordIO.h"

// A reference to a world object by its key (kind, id), stored as two I32BE.
template <typename TKind> class KindIdPair : public IBinarySerializable {
public:
    static constexpr int RecordBytes = 8;

    KindIdPair() = default;
    KindIdPair(TKind kind, int id) : Kind(kind), Id(id) {}

    TKind Kind{};
    int Id = 0;

    int Serialize(ByteSpan buffer, int offset) const override {
        RecordWriter writer(buffer, offset);
        writer.Enum(Kind);
        writer.Field(Id);
        return writer.Count();
    }
    int Deserialize(ConstByteSpan buffer, int offset) override {
        RecordReader reader(buffer, offset);
        reader.Enum(Kind);
        reader.Field(Id);
        return reader.Count();
    }
};
