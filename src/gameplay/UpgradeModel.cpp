/*
 * Saves and restores through one Fields list, so a field added there is written and read at the
 * same position.
 */
#include "gameplay/UpgradeModel.h"

#include "persistence/RecordIO.h"

int UpgradeModel::Serialize(ByteSpan buffer, int offset) const {
    RecordWriter writer(buffer, offset);
    Fields(*this, writer);
    return writer.Count();
}

int UpgradeModel::Deserialize(ConstByteSpan buffer, int offset) {
    RecordReader reader(buffer, offset);
    Fields(*this, reader);
    return reader.Count();
}
