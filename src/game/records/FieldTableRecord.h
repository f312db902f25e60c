#pragma once

#include "records/IBinarySerializable.h"
#include "records/RecordIO.h"

// A record whose static Fields(self, io) table drives both Serialize and Deserialize.
template <typename Derived> class FieldTableRecord : public IBinarySerializable {
public:
    int Serialize(ByteSpan buffer, int offset) const override {
        RecordWriter writer(buffer, offset);
        writer.Record(static_cast<const Derived&>(*this));
        return writer.Count();
    }
    // All or nothing: the bytes are read into a fresh record first, so a damaged record throws
    // before this one changes.
    int Deserialize(ConstByteSpan buffer, int offset) override {
        Derived trial;
        RecordReader(buffer, offset).Record(trial);
        RecordReader reader(buffer, offset);
        reader.Record(static_cast<Derived&>(*this));
        return reader.Count();
    }
};
