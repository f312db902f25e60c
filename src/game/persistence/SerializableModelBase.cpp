/*
 * Saves a model through a zeroed buffer into its own file and loads it back, falling back to
 * default values when there is no file.
 */
#include "persistence/SerializableModelBase.h"

#include <vector>

#include "engine/platform/AtomicFile.h"

std::filesystem::path SerializableModelBase::FilePath(const std::filesystem::path& dataDirectory) const {
    return dataDirectory / "Models" / (ModelName() + ".dat");
}

void SerializableModelBase::Save(const std::filesystem::path& dataDirectory) const {
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(SaveSize()), 0);
    // A count of 0 means the record wrote nothing, so any file already there stays.
    if (Serialize(buffer, 0) == 0) {
        return;
    }
    std::string error;
    if (!engine::WriteFileAtomically(FilePath(dataDirectory), buffer.data(), buffer.size(), &error)) {
        throw GameError(error);
    }
}

void SerializableModelBase::Load(const std::filesystem::path& dataDirectory) {
    std::filesystem::path path = FilePath(dataDirectory);
    std::error_code ec;
    // With the error code this overload does not throw; a failed query also returns false and so
    // leads to the defaults.
    if (!std::filesystem::exists(path, ec)) {
        ResetDefaults();
        return;
    }
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!engine::ReadWholeFile(path, bytes, MaxFileBytes, &error)) {
        throw GameError("Cannot read " + path.string() + ": " + error);
    }
    Deserialize(bytes, 0);
}
