#pragma once

#include "records/ByteConverter.h"

// A record that writes its fields one after another at an offset of a caller's buffer and reads
// them back; both return the bytes they used.
class IBinarySerializable {
public:
    virtual ~IBinarySerializable() = default;
    virtual int Serialize(ByteSpan buffer, int offset) const = 0;
    virtual int Deserialize(ConstByteSpan buffer, int offset) = 0;
};
