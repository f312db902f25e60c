/*
 * Turns the whole game progress into one run of bytes and back: two header integers, then eight
 * model records laid end to end. Both directions walk the same record list, and each record starts
 * where the one before it reported its end, so a wrong byte count from one record shifts all that
 * follow. Read failures come out as ProgressRecordError.
 */
#include "persistence/GameProgressContainer.h"

#include <exception>
#include <utility>

#include <fmt/format.h>

#include "gameplay/GameDropModel.h"
#include "gameplay/GamePlayerModel.h"
#include "gameplay/GameSawmillsModel.h"
#include "gameplay/GameUpgradesModel.h"
#include "offers/GameOffersModel.h"
#include "tutorial/GameTutorialModel.h"
#include "world/GameBuildingsModel.h"
#include "world/GameResourcesModel.h"

// The base is built first, so the message still formats the full name before the move into _record
// empties it.
ProgressRecordError::ProgressRecordError(std::string record, int offset, const std::string& reason)
    : GameError(fmt::format("the {0} record at offset {1} cannot be read: {2}", record, offset, reason)),
      _record(std::move(record)), _offset(offset) {}

namespace {
// The records of the file in their stored order, with the names an error gives them.
template <typename Container, typename Visit> void ForEachRecord(Container& container, Visit&& visit) {
    // This order is the file layout: moving or removing a line changes how existing saves are
    // read.
    visit("buildings", *container.BuildingsModel);
    visit("world resources", *container.DigModel);
    visit("drop", *container.DropModel);
    visit("player", *container.ProgressModel);
    visit("offers", *container.OffersModel);
    visit("sawmills", *container.SawmillsModel);
    visit("upgrades", *container.UpgradesModel);
    visit("tutorial", *container.TutorialModel);
}
} // namespace

int GameProgressContainer::Serialize(ByteSpan buffer, int offset) const {
    int position = offset;
    position += ByteConverter::ToByteArray(Version, buffer, position);
    position += ByteConverter::ToByteArray(WorldId, buffer, position);
    ForEachRecord(*this, [&](const char*, const IBinarySerializable& record) {
        position += record.Serialize(buffer, position);
    });
    return position - offset;
}

int GameProgressContainer::Deserialize(ConstByteSpan buffer, int offset) {
    int position = offset;
    // Both header values land here and are dropped; reading them only moves position past the
    // header.
    std::int32_t ignored = 0;
    try {
        position += ByteConverter::FromByteArray(buffer, position, ignored);
        position += ByteConverter::FromByteArray(buffer, position, ignored);
    } catch (const std::exception& e) {
        throw ProgressRecordError("header", offset, e.what());
    }
    ForEachRecord(*this, [&](const char* name, IBinarySerializable& record) {
        try {
            // A throw leaves position at the start of this record, which is the offset the error
            // then reports.
            position += record.Deserialize(buffer, position);
        } catch (const std::exception& e) {
            // Garbage may also surface as a failed allocation or a broken invariant of a model.
            throw ProgressRecordError(name, position, e.what());
        }
    });
    return position - offset;
}
