/*
 * Both directions run the same Fields list, which leaves out the spawn and pickup times and the
 * two flags.
 */
#include "gameplay/DropModel.h"

#include "persistence/RecordIO.h"

int DropModel::Serialize(ByteSpan buffer, int offset) const {
    RecordWriter writer(buffer, offset);
    Fields(*this, writer);
    return writer.Count();
}

int DropModel::Deserialize(ConstByteSpan buffer, int offset) {
    RecordReader reader(buffer, offset);
    Fields(*this, reader);
    return reader.Count();
}
