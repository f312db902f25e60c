/*
 * Writes and reads the record through the same Fields list, so both directions keep one field
 * order.
 */
#include "gameplay/DigToolModel.h"

#include "persistence/RecordIO.h"

int DigToolModel::Serialize(ByteSpan buffer, int offset) const {
    RecordWriter writer(buffer, offset);
    Fields(*this, writer);
    return writer.Count();
}

int DigToolModel::Deserialize(ConstByteSpan buffer, int offset) {
    RecordReader reader(buffer, offset);
    Fields(*this, reader);
    return reader.Count();
}
