#pragma once

#include <cstdint>
#include <string>

#include "core/GameError.h"
#include "persistence/StoredModels.h"
#include "records/IBinarySerializable.h"

#define TIMBER_DECLARE_MODEL(Type, Field, ContextField, Spare, error) class Type;
TIMBER_STORED_MODELS(TIMBER_DECLARE_MODEL)
#undef TIMBER_DECLARE_MODEL
class GameOperationsModel;

// A record of the progress file that could not be read; names the record and where it began.
class ProgressRecordError : public GameError {
public:
    ProgressRecordError(std::string record, int offset, const std::string& reason);
    const std::string& Record() const { return _record; }
    int Offset() const { return _offset; }

private:
    std::string _record;
    int _offset;
};

// The root record of the progress file: a version and a reserved world id, then the models'
// records one after another. It only refers to models for the duration of one save or load; the
// caller sets every reference before use.
class GameProgressContainer : public IBinarySerializable {
public:
    static constexpr std::int32_t Version = 1;
    // Reserved; written as 0 and ignored on reading.
    std::int32_t WorldId = 0;

#define TIMBER_MODEL_FIELD(Type, Field, ContextField, Spare, error) Type* Field = nullptr;
    TIMBER_STORED_MODELS(TIMBER_MODEL_FIELD)
#undef TIMBER_MODEL_FIELD
    // Neither written nor read: the pacing of operations starts afresh in every game scene.
    GameOperationsModel* OperationsModel = nullptr;

    int Serialize(ByteSpan buffer, int offset) const override;
    // The version is ignored: a file with any version is read with this layout. A record that
    // cannot be read, or that holds a value the game never writes, throws ProgressRecordError; the
    // records before it have been read by then, so a file is tried on spare models first
    // (GameProgressSerializationService does).
    int Deserialize(ConstByteSpan buffer, int offset) override;

    // The models' records in their stored order, each with the name an error gives it and the
    // name the save inspector shows it under.
    template <typename Self, typename Visit> static void Records(Self& self, Visit&& visit) {
#define TIMBER_VISIT_RECORD(Type, Field, ContextField, Spare, error) visit(error, #Spare, *self.Field);
        TIMBER_STORED_MODELS(TIMBER_VISIT_RECORD)
#undef TIMBER_VISIT_RECORD
    }
};
