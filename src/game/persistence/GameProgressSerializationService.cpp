#include "persistence/GameProgressSerializationService.h"

#include <chrono>
#include <exception>
#include <system_error>

#include <fmt/format.h>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "persistence/GameProgressContainer.h"
#include "persistence/GameProgressModels.h"

namespace {
std::filesystem::path CorruptFilePath(const std::filesystem::path& path) {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    long long seconds = std::chrono::duration_cast<std::chrono::seconds>(now).count();
    std::filesystem::path aside = path;
    aside += fmt::format(".corrupt-{0}", seconds);
    // Two bad files within one second must not overwrite each other.
    std::error_code error;
    for (int n = 2; std::filesystem::exists(aside, error); ++n) {
        aside = path;
        aside += fmt::format(".corrupt-{0}-{1}", seconds, n);
    }
    return aside;
}
} // namespace

std::filesystem::path GameProgressSerializationService::FilePath() const {
    return _platform.DataDirectory() / LocalFilePath();
}

std::vector<std::uint8_t> GameProgressSerializationService::GetBinaryFile() const {
    std::vector<unsigned char> bytes;
    std::error_code error;
    if (std::filesystem::exists(FilePath(), error) && engine::ReadWholeFile(FilePath(), bytes)) {
        return bytes;
    }
    return std::vector<std::uint8_t>(NewFileBytes, 0);
}

bool GameProgressSerializationService::SaveBinaryFile(const std::vector<std::uint8_t>& bytes) const {
    std::string error;
    if (!engine::WriteFileAtomically(FilePath(), bytes.data(), bytes.size(), &error)) {
        _log.Error(fmt::format("Progress not saved to {0}: {1}", FilePath().string(), error));
        return false;
    }
    return true;
}

bool GameProgressSerializationService::Serialize(const GameProgressContainer& container) const {
    std::vector<std::uint8_t> buffer = GetBinaryFile();
    try {
        container.Serialize(buffer, 0);
    } catch (const std::exception& e) {
        // The records do not fit the file's length: the file keeps its previous content.
        _log.Error(fmt::format("Progress not saved to {0}: {1}", FilePath().string(), e.what()));
        return false;
    }
    return SaveBinaryFile(buffer);
}

ProgressLoadResult GameProgressSerializationService::Deserialize(GameProgressContainer& container) const {
    std::filesystem::path path = FilePath();
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        return ProgressLoadResult::NoFile;
    }
    std::vector<unsigned char> bytes;
    if (!engine::ReadWholeFile(path, bytes)) {
        _log.Error(fmt::format("Progress file {0} cannot be opened; starting a new game", path.string()));
        return ProgressLoadResult::Unreadable;
    }
    try {
        CheckReadable(bytes);
    } catch (const std::exception& e) {
        _log.Error(fmt::format("Progress file {0} is unreadable: {1}", path.string(), e.what()));
        MoveAside(path);
        return ProgressLoadResult::Unreadable;
    }
    // The same bytes have just been read whole, so the game's own models take them without fail.
    container.Deserialize(bytes, 0);
    return ProgressLoadResult::Loaded;
}

void GameProgressSerializationService::CheckReadable(const std::vector<std::uint8_t>& bytes) {
    auto trial = std::make_unique<GameProgressModels>();
    GameProgressContainer container = trial->Container();
    container.Deserialize(bytes, 0);
}

void GameProgressSerializationService::MoveAside(const std::filesystem::path& path) const {
    std::filesystem::path aside = CorruptFilePath(path);
    std::error_code error;
    std::filesystem::rename(path, aside, error);
    if (error) {
        _log.Error(
            fmt::format("Progress file {0} could not be moved aside: {1}", path.string(), error.message()));
        return;
    }
    _log.Error(fmt::format("Kept the unreadable progress file as {0}; starting a new game", aside.string()));
}

bool GameProgressSerializationService::DeleteFile() const {
    std::error_code ec;
    std::filesystem::remove(FilePath(), ec);
    if (ec) {
        _log.Error("Cannot remove the progress file " + FilePath().string() + ": " + ec.message());
        return false;
    }
    return true;
}
