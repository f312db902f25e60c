#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class Log;
class Platform;
} // namespace engine

class GameProgressContainer;

enum class ProgressLoadResult { NoFile, Loaded, Unreadable };

// Reads and writes the progress file, "GameProgress.dat" in the platform's data directory, and
// reports failures to the log. A new file is
// 64000 bytes; later saves keep the file's length and leave the bytes behind the records as they
// were. Saves are atomic; a file that cannot be read whole is moved aside and the game starts as on
// a first run.
class GameProgressSerializationService {
public:
    static constexpr std::size_t NewFileBytes = 64000;
    static constexpr const char* FileExtension = ".dat";

    GameProgressSerializationService(const engine::Platform& platform, engine::Log& log)
        : _platform(platform), _log(log) {}

    static std::string LocalFilePath() { return std::string("GameProgress") + FileExtension; }
    std::filesystem::path FilePath() const;

    // The existing file's bytes, or NewFileBytes zero bytes.
    std::vector<std::uint8_t> GetBinaryFile() const;
    // Replaces the file atomically; false (and the old file kept) on failure.
    bool SaveBinaryFile(const std::vector<std::uint8_t>& bytes) const;

    // False, with an error logged and the file unchanged, when the records do not fit the file or
    // it cannot be written.
    bool Serialize(const GameProgressContainer& container) const;
    // Removes the progress file, so the next start is a first run; false, with an error logged,
    // when it is there and cannot be removed.
    bool DeleteFile() const;
    // Fills the container's models from the file only when the whole file reads; otherwise logs
    // the failing record and offset, moves the file aside as "GameProgress.dat.corrupt-<unix time>"
    // and leaves the models untouched.
    ProgressLoadResult Deserialize(GameProgressContainer& container) const;

private:
    // Reads the whole file into fresh models first; throws when any record fails.
    static void CheckReadable(const std::vector<std::uint8_t>& bytes);
    void MoveAside(const std::filesystem::path& path) const;

    const engine::Platform& _platform;
    engine::Log& _log;
};
