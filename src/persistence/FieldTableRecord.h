/*
 * Gives a record its save and its load from one static field table, so the order written and the
 * order read cannot drift apart.
 */
#pragma once

#include "persistence/IBinarySerializable.h"
#include "persistence/RecordIO.h"

// A record whose static Fields(self, io) table drives both Serialize and Deserialize.
template <typename Derived> class FieldTableRecord : public IBinarySerializable {
public:
    int Serialize(ByteSpan buffer, int offset) const override {
        RecordWriter writer(buffer, offset);
        Derived::Fields(static_cast<const Derived&>(*this), writer);
        // The number of bytes used from offset on, not the end position, so callers add it to
        // their own.
        return writer.Count();
    }
    int Deserialize(ConstByteSpan buffer, int offset) override {
        RecordReader reader(buffer, offset);
        Derived::Fields(static_cast<Derived&>(*this), reader);
        return reader.Count();
    }
};
