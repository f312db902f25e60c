/*
 * Writes and reads the pair through the one Fields template, so both directions keep the same
 * field order.
 */
#include "world/ResourcePair.h"

#include "persistence/RecordIO.h"

int ResourcePair::Serialize(ByteSpan buffer, int offset) const {
    RecordWriter writer(buffer, offset);
    Fields(*this, writer);
    return writer.Count();
}

int ResourcePair::Deserialize(ConstByteSpan buffer, int offset) {
    RecordReader reader(buffer, offset);
    Fields(*this, reader);
    return reader.Count();
}
