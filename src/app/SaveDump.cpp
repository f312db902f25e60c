/*
 * Turns the bytes of a progress file into JSON text. The two header integers are read straight
 * from the bytes, the records through a container over freshly made models, and the JSON follows
 * the order in which that container visits them.
 */
#include "app/SaveDump.h"

#include <memory>
#include <utility>

#include "app/RecordJsonWriter.h"
#include "app/SaveDumpJson.h"
#include "persistence/GameProgressModels.h"

namespace {
// The header as it stands in the file: the game itself ignores the version on reading.
int HeaderField(ConstByteSpan bytes, int offset) {
    std::int32_t value = 0;
    try {
        // A failed read becomes the same error type that RunSaveDump catches, with the header
        // named as the record.
        ByteConverter::FromByteArray(bytes, offset, value);
    } catch (const GameError& e) {
        throw ProgressRecordError("header", offset, e.what());
    }
    return value;
}
} // namespace

std::string DumpProgressFile(ConstByteSpan bytes) {
    int version = HeaderField(bytes, 0);
    int worldId = HeaderField(bytes, 4);
    auto models = std::make_unique<GameProgressModels>();
    GameProgressContainer container = models->Container();
    // Parsing ends before any JSON is written, so a failure here leaves no partial text.
    int bytesRead = container.Deserialize(bytes, 0);

    SaveDumpJson json;
    RecordJsonWriter records(json);
    json.BeginObject();
    json.Field("Version", version);
    json.Field("WorldId", worldId);
    GameProgressContainer::Records(std::as_const(container),
                                   [&](const char* /*errorName*/, const char* field, const auto& record) {
                                       json.Key(field);
                                       records.Record(record);
                                   });
    json.Field("BytesRead", bytesRead);
    json.EndObject();
    return json.Text() + "\n";
}
