/*
 * Writes and reads the progress record as a two-field header followed by the stored models'
 * records. Both directions walk the models through the same Records template, so the order written
 * is the order read back. Records dereferences every model pointer, so all must be set before
 * either call.
 */
#include "persistence/GameProgressContainer.h"

#include <exception>
#include <utility>

#include <fmt/format.h>

#include "models/GameDropModel.h"
#include "models/GameOffersModel.h"
#include "models/GamePlayerModel.h"
#include "models/GameSawmillsModel.h"
#include "models/GameTutorialModel.h"
#include "models/GameUpgradesModel.h"
#include "persistence/StoredValueChecks.h"
#include "records/RecordIO.h"
#include "world/GameBuildingsModel.h"
#include "world/GameResourcesModel.h"

// The base class is initialised before the members, so the message is formatted from record before
// it is moved into _record.
ProgressRecordError::ProgressRecordError(std::string record, int offset, const std::string& reason)
    : GameError(fmt::format("the {0} record at offset {1} cannot be read: {2}", record, offset, reason)),
      _record(std::move(record)), _offset(offset) {}

int GameProgressContainer::Serialize(ByteSpan buffer, int offset) const {
    RecordWriter writer(buffer, offset);
    writer.Field("Version", Version);
    writer.Field("WorldId", WorldId);
    Records(*this, [&](const char*, const char*, const auto& record) { writer.Record(record); });
    return writer.Count();
}

int GameProgressContainer::Deserialize(ConstByteSpan buffer, int offset) {
    RecordReader reader(buffer, offset);
    std::int32_t ignored = 0;
    try {
        // Both header values land in one throwaway variable; reading them still matters, because
        // it advances the reader to the first model's record.
        reader.Field("Version", ignored);
        reader.Field("WorldId", ignored);
    } catch (const std::exception& e) {
        throw ProgressRecordError("header", offset, e.what());
    }
    // The position is taken before each record is read, so an error gives where that record began,
    // not where reading stopped.
    Records(*this, [&](const char* name, const char*, auto& record) {
        int start = reader.Position();
        try {
            reader.Record(record);
            CheckStoredValues(record);
        } catch (const std::exception& e) {
            // Garbage may also surface as a failed allocation or a broken invariant of a model.
            throw ProgressRecordError(name, start, e.what());
        }
    });
    return reader.Count();
}
