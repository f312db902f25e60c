#include "persistence/GameProgressSerializationService.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <exception>
#include <sys/stat.h>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/BackgroundFileWriter.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "persistence/GameProgressContainer.h"
#include "persistence/GameProgressModels.h"
#include "records/ByteConverter.h"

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

GameProgressSerializationService::GameProgressSerializationService(const engine::Platform& platform,
                                                                   engine::Log& log,
                                                                   ProgressSaveOutcome* outcome)
    : _platform(platform), _log(log), _outcome(outcome),
      _writer(std::make_unique<engine::BackgroundFileWriter>()) {}

GameProgressSerializationService::~GameProgressSerializationService() {
    FinishBackgroundWrites();
}

std::filesystem::path GameProgressSerializationService::FilePath() const {
    // Joined in two steps: GCC 12 takes the inlined concatenation of LocalFilePath() for an
    // out-of-bounds copy and warns.
    std::filesystem::path path = _platform.DataDirectory() / "GameProgress";
    path += FileExtension;
    return path;
}

std::filesystem::path GameProgressSerializationService::BackupFilePath() const {
    std::filesystem::path backup = FilePath();
    backup += ".bak";
    return backup;
}

std::vector<std::uint8_t> GameProgressSerializationService::GetBinaryFile() const {
    std::vector<unsigned char> bytes;
    if (engine::ReadWholeFile(FilePath(), bytes, MaxFileBytes)) {
        return bytes;
    }
    return std::vector<std::uint8_t>(NewFileBytes, 0);
}

bool GameProgressSerializationService::SaveBinaryFile(const std::vector<std::uint8_t>& bytes) {
    std::string error;
    std::string notKept;
    const bool keepPrevious = !(_goodFile == FileIdentity{}) && Identify(FilePath()) == _goodFile;
    bool written =
        keepPrevious ? engine::WriteFileAtomicallyKeepingPrevious(FilePath(), BackupFilePath(), bytes.data(),
                                                                  bytes.size(), &error, &notKept)
                     : engine::WriteFileAtomically(FilePath(), bytes.data(), bytes.size(), &error);
    if (!written) {
        return Fail(fmt::format("Progress not saved to {0}: {1}", FilePath().string(), error));
    }
    if (keepPrevious) {
        ReportBackup(notKept);
    }
    RememberGoodFile();
    _lastFailure.clear();
    _lastBytes = bytes;
    _platform.NotifyDataWritten();
    return true;
}

bool GameProgressSerializationService::ReadAndFit(const GameProgressContainer& container,
                                                  std::vector<std::uint8_t>& buffer) {
    const std::filesystem::path path = FilePath();
    std::string why;
    std::error_code missing;
    if (!std::filesystem::exists(path, missing) && !missing) {
        buffer.assign(NewFileBytes, 0);
    } else if (!engine::ReadWholeFile(path, buffer, MaxFileBytes, &why)) {
        return Fail(fmt::format("Progress not saved to {0}: the file there cannot be read ({1}) and is kept",
                                path.string(), why));
    } else if (Identify(path) != _goodFile) {
        // A file this service has not read is kept as the backup only when it is a good save.
        try {
            CheckReadable(buffer);
            RememberGoodFile();
        } catch (const std::exception&) {
        }
    }
    try {
        FitRecords(container, buffer);
    } catch (const std::exception& e) {
        return Fail(fmt::format("Progress not saved to {0}: {1}", path.string(), e.what()));
    }
    return true;
}

bool GameProgressSerializationService::Serialize(const GameProgressContainer& container) {
    // One save after another: the file is read as the last background write left it.
    FinishBackgroundWrites();
    if (_mustNotSaveOver) {
        // Said once, when the file could not be moved aside.
        return Fail({});
    }
    std::vector<std::uint8_t> buffer;
    if (!ReadAndFit(container, buffer)) {
        return false;
    }
    return SaveBinaryFile(buffer);
}

bool GameProgressSerializationService::SerializeInBackground(const GameProgressContainer& container) {
    if (_mustNotSaveOver) {
        return Serialize(container);
    }
    if (_lastBytes.empty()) {
        // The first save of a game learns what the file holds the way a save at once does, and
        // keeps the file there only when it is a good save, but the disk is waited for in the
        // background: a first launch saves in its first frame.
        FinishBackgroundWrites();
        std::vector<std::uint8_t> buffer;
        if (!ReadAndFit(container, buffer)) {
            return false;
        }
        const bool keepPrevious = !(_goodFile == FileIdentity{}) && Identify(FilePath()) == _goodFile;
        engine::BackgroundFileWriter::Write write = NextBackgroundWrite();
        write.bytes = std::move(buffer);
        write.keepPrevious = keepPrevious;
        _lastBytes = write.bytes;
        _writer->Submit(std::move(write));
        if (!_spare) {
            _spare = NextBackgroundWrite();
            _spare->bytes.reserve(_lastBytes.size());
        }
        ReportBackgroundFailures();
        return true;
    }
    ReportBackgroundFailures();
    engine::BackgroundFileWriter::Write write = NextBackgroundWrite();
    write.bytes = _lastBytes;
    try {
        FitRecords(container, write.bytes);
    } catch (const std::exception& e) {
        return Fail(fmt::format("Progress not saved to {0}: {1}", FilePath().string(), e.what()));
    }
    _lastBytes = write.bytes;
    // The file it replaces was loaded whole or written by this service: a good save to keep.
    _writer->Submit(std::move(write));
    // Where the write happens at once (no thread to write on), its listeners hear of it now.
    ReportBackgroundFailures();
    return true;
}

engine::BackgroundFileWriter::Write GameProgressSerializationService::NextBackgroundWrite() {
    std::optional<engine::BackgroundFileWriter::Write> done = _writer->TakeDone();
    if (!done) {
        done = std::exchange(_spare, std::nullopt);
    }
    engine::BackgroundFileWriter::Write write =
        done ? std::move(*done) : engine::BackgroundFileWriter::Write{};
    if (write.path != CurrentFilePath()) {
        write.path = _filePath;
    }
    if (write.previous != _backupFilePath) {
        write.previous = _backupFilePath;
    }
    write.keepPrevious = true;
    return write;
}

const std::filesystem::path& GameProgressSerializationService::CurrentFilePath() {
    if (_filePath.empty() || _pathsDirectory != _platform.DataDirectory()) {
        _pathsDirectory = _platform.DataDirectory();
        _filePath = FilePath();
        _backupFilePath = BackupFilePath();
    }
    return _filePath;
}

void GameProgressSerializationService::FinishBackgroundWrites() {
    _writer->Wait();
    ReportBackgroundFailures();
}

void GameProgressSerializationService::ReportBackgroundFailures() {
    engine::BackgroundFileWriter::Finished finished = _writer->TakeFinished();
    for (const std::string& failure : finished.failures) {
        Fail(fmt::format("Progress not saved to {0}: {1}", FilePath().string(), failure));
    }
    for (const std::string& notKept : finished.previousNotKept) {
        ReportBackup(notKept);
    }
    if (finished.previousNotKept.empty() && finished.writes > static_cast<int>(finished.failures.size())) {
        ReportBackup({});
    }
    if (finished.writes > 0 && finished.failures.empty()) {
        // The file on disk is the last save this service made.
        RememberGoodFile();
        _lastFailure.clear();
    }
    if (finished.writes > static_cast<int>(finished.failures.size())) {
        _platform.NotifyDataWritten();
    }
}

void GameProgressSerializationService::FitRecords(const GameProgressContainer& container,
                                                  std::vector<std::uint8_t>& buffer) {
    // A file made for a smaller world (or cut short) grows, to a new file's length at least, so that
    // every later save of the session does not fail the same way. A file long enough keeps its
    // length and the bytes behind the records.
    for (;;) {
        try {
            container.Serialize(buffer, 0);
            return;
        } catch (const BufferOverrunError&) {
            std::size_t grown = std::max(NewFileBytes, buffer.size() * 2);
            if (grown > MaxFileBytes) {
                throw;
            }
            buffer.resize(grown, 0);
        }
    }
}

ProgressLoadResult GameProgressSerializationService::Deserialize(GameProgressContainer& container) {
    const std::filesystem::path path = FilePath();
    const std::filesystem::path backup = BackupFilePath();
    std::vector<std::uint8_t> bytes;
    std::string why;
    switch (TryLoad(path, bytes, why)) {
    case StoredFile::Missing:
        return LoadBackupOfMissingFile(container);
    case StoredFile::Good:
        // The same bytes have just been read whole, so the game's own models take them without fail.
        container.Deserialize(bytes, 0);
        RememberGoodFile();
        _lastBytes = bytes;
        return ProgressLoadResult::Loaded;
    case StoredFile::Forbidden:
        return RefuseForbidden(path, why);
    case StoredFile::Bad:
        break;
    }
    _log.Error(fmt::format("Progress file {0} is unreadable: {1}", path.string(), why));
    std::filesystem::path aside;
    const bool moved = MoveAside(path, aside);
    std::string backupWhy;
    switch (TryLoad(backup, bytes, backupWhy)) {
    case StoredFile::Good:
        container.Deserialize(bytes, 0);
        _log.Error(moved
                       ? fmt::format("Kept the unreadable progress file as {0}; loaded the previous save {1}",
                                     aside.string(), backup.string())
                       : fmt::format("Loaded the previous save {0}", backup.string()));
        return ProgressLoadResult::Loaded;
    case StoredFile::Forbidden:
        return RefuseForbidden(backup, backupWhy);
    case StoredFile::Bad:
        _log.Error(fmt::format("The previous save {0} is unreadable too: {1}", backup.string(), backupWhy));
        break;
    case StoredFile::Missing:
        break;
    }
    _log.Error(
        moved ? fmt::format("Kept the unreadable progress file as {0}; starting a new game", aside.string())
              : std::string("Starting a new game"));
    return ProgressLoadResult::Unreadable;
}

ProgressLoadResult
GameProgressSerializationService::LoadBackupOfMissingFile(GameProgressContainer& container) {
    // A file gone (deleted by hand, a link to nothing) takes no game with it while its backup loads:
    // a new game would otherwise replace that backup by its second save.
    const std::filesystem::path backup = BackupFilePath();
    std::vector<std::uint8_t> bytes;
    std::string why;
    switch (TryLoad(backup, bytes, why)) {
    case StoredFile::Missing:
        return ProgressLoadResult::NoFile;
    case StoredFile::Good:
        container.Deserialize(bytes, 0);
        _log.Error(fmt::format("Progress file {0} is missing; loaded the previous save {1}",
                               FilePath().string(), backup.string()));
        return ProgressLoadResult::Loaded;
    case StoredFile::Forbidden:
        return RefuseForbidden(backup, why);
    case StoredFile::Bad:
        break;
    }
    _log.Error(
        fmt::format("Progress file {0} is missing and the previous save {1} is unreadable: {2}; starting "
                    "a new game",
                    FilePath().string(), backup.string(), why));
    return ProgressLoadResult::Unreadable;
}

ProgressLoadResult GameProgressSerializationService::RefuseForbidden(const std::filesystem::path& path,
                                                                     const std::string& why) {
    // Someone else's file, or one made unreadable on purpose: neither damaged nor the game's to move
    // or to save over, and an older save in its stead would be a game the player has left behind.
    _mustNotSaveOver = true;
    _log.Error(ForbiddenText(path, why));
    return ProgressLoadResult::Forbidden;
}

std::string GameProgressSerializationService::ForbiddenText(const std::filesystem::path& path,
                                                            const std::string& why) {
    return fmt::format("Progress file {0} may not be read: {1}; it is left as it is and nothing is saved",
                       path.string(), why);
}

std::optional<std::string> GameProgressSerializationService::ForbiddenFile() const {
    for (const std::filesystem::path& path : {FilePath(), BackupFilePath()}) {
        std::error_code error;
        const bool missing = !std::filesystem::exists(path, error) && !error;
        if (!missing) {
            if (const int code = engine::ReadPermissionError(path)) {
                return ForbiddenText(path, std::strerror(code));
            }
            // The backup is read only in place of a missing file.
            return std::nullopt;
        }
    }
    return std::nullopt;
}

GameProgressSerializationService::StoredFile
GameProgressSerializationService::TryLoad(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes,
                                          std::string& why) {
    std::error_code error;
    if (!std::filesystem::exists(path, error) && !error) {
        return StoredFile::Missing;
    }
    if (!engine::ReadWholeFile(path, bytes, MaxFileBytes, &why)) {
        if (const int code = engine::ReadPermissionError(path)) {
            why = std::strerror(code);
            return StoredFile::Forbidden;
        }
        return StoredFile::Bad;
    }
    try {
        CheckReadable(bytes);
    } catch (const std::exception& e) {
        why = e.what();
        return StoredFile::Bad;
    }
    return StoredFile::Good;
}

void GameProgressSerializationService::CheckReadable(const std::vector<std::uint8_t>& bytes) {
    auto trial = std::make_unique<GameProgressModels>();
    GameProgressContainer container = trial->Container();
    container.Deserialize(bytes, 0);
}

bool GameProgressSerializationService::MoveAside(const std::filesystem::path& path,
                                                 std::filesystem::path& aside) {
    aside = CorruptFilePath(path);
    std::error_code error;
    std::filesystem::rename(path, aside, error);
    if (error) {
        _mustNotSaveOver = true;
        _log.Error(
            fmt::format("Progress file {0} could not be moved aside: {1}; the game will not save over it",
                        path.string(), error.message()));
        return false;
    }
    return true;
}

GameProgressSerializationService::FileIdentity
GameProgressSerializationService::Identify(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return {};
    }
    return {static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino),
            static_cast<unsigned long long>(info.st_size),
            static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec};
}

void GameProgressSerializationService::ReportBackup(const std::string& notKept) {
    if (notKept.empty()) {
        _backupNotKept.clear();
        return;
    }
    if (notKept != _backupNotKept) {
        _log.Error(
            fmt::format("The previous save is not kept ({0}); the progress is saved without it", notKept));
        _backupNotKept = notKept;
    }
}

bool GameProgressSerializationService::Fail(const std::string& message) {
    if (_outcome) {
        ++_outcome->failedSaves;
    }
    if (!message.empty() && message != _lastFailure) {
        _log.Error(message);
        _lastFailure = message;
    }
    return false;
}

bool GameProgressSerializationService::DeleteFile() {
    // A write still under way would bring the file back.
    FinishBackgroundWrites();
    _lastBytes.clear();
    // The backup goes too: it would bring the discarded game back when the next file is damaged.
    for (const std::filesystem::path& path : {FilePath(), BackupFilePath()}) {
        std::error_code ec;
        std::filesystem::remove(path, ec);
        if (ec) {
            _log.Error("Cannot remove the progress file " + path.string() + ": " + ec.message());
            // The file before it may be gone already: a copy of the folder kept elsewhere follows.
            _platform.NotifyDataWritten();
            return false;
        }
    }
    _goodFile = {};
    _platform.NotifyDataWritten();
    return true;
}
