/*
 * Saves and restores kind, state and amount through Fields; a running ad wait is not part of the
 * record.
 */
#include "offers/Offer.h"

#include "persistence/RecordIO.h"

int Offer::Serialize(ByteSpan buffer, int offset) const {
    RecordWriter writer(buffer, offset);
    Fields(*this, writer);
    return writer.Count();
}

int Offer::Deserialize(ConstByteSpan buffer, int offset) {
    RecordReader reader(buffer, offset);
    Fields(*this, reader);
    return reader.Count();
}
