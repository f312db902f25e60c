/*
 * Writes and reads the pair through the one Fields template, so both directions keep the same
 * field order.
 */
#include "world/BuildingPair.h"

#include "persistence/RecordIO.h"

int BuildingPair::Serialize(ByteSpan buffer, int offset) const {
    RecordWriter writer(buffer, offset);
    Fields(*this, writer);
    return writer.Count();
}

int BuildingPair::Deserialize(ConstByteSpan buffer, int offset) {
    RecordReader reader(buffer, offset);
    Fields(*this, reader);
    return reader.Count();
}
