/*
 * Keeps a model in a file named after it under the data directory, and resets the model to its
 * defaults when no such file exists.
 */
#include "persistence/SerializableModelBase.h"

#include <vector>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Platform.h"

std::filesystem::path SerializableModelBase::FilePath() const {
    return engine::Platform::Current().DataDirectory() / "Models" / (ModelName() + ".dat");
}

void SerializableModelBase::Save() const {
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(SaveSize()), 0);
    // A model that writes zero bytes skips the save, and a file stored earlier stays as it is.
    if (Serialize(buffer, 0) == 0) {
        return;
    }
    std::string error;
    // All SaveSize() bytes go out, even if Serialize reported fewer; the unused tail stays zero.
    if (!engine::WriteFileAtomically(FilePath(), buffer.data(), buffer.size(), &error)) {
        throw GameError(error);
    }
}

void SerializableModelBase::Load() {
    std::filesystem::path path = FilePath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        ResetDefaults();
        return;
    }
    std::vector<std::uint8_t> bytes;
    if (!engine::ReadWholeFile(path, bytes)) {
        throw GameError("Cannot read " + path.string());
    }
    Deserialize(bytes, 0);
}
