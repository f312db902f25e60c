#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/BackgroundFileWriter.h"

namespace engine {
class Log;
class Platform;
} // namespace engine

class GameProgressContainer;

// What one world's saves came to; the command line turns a failed save into its exit status.
struct ProgressSaveOutcome {
    int failedSaves = 0;
};

// Forbidden: a file the load has to read may not be read (its mode, its owner); it is left in place
// and nothing is saved over it.
enum class ProgressLoadResult { NoFile, Loaded, Unreadable, Forbidden };

// Reads and writes the progress file, "GameProgress.dat" in the platform's data directory, and
// reports failures to the log. A new file is 64000 bytes; later saves keep the file's length and
// leave the bytes behind the records as they were, unless the records outgrow it. Saves are atomic
// and keep the save they replace as "GameProgress.dat.bak" (a save whose backup cannot be kept is
// made without it, said once). A file that cannot be read whole, or that holds what the game never
// writes, is moved aside and the backup is tried before the game starts as on a first run; so is
// the backup when the file is missing. A file the game may not read is left alone and never saved
// over.
class GameProgressSerializationService {
public:
    static constexpr std::size_t NewFileBytes = 64000;
    // Far beyond any world's save; a larger file is refused unread as damaged.
    static constexpr std::size_t MaxFileBytes = 16u << 20;
    static constexpr const char* FileExtension = ".dat";

    GameProgressSerializationService(const engine::Platform& platform, engine::Log& log,
                                     ProgressSaveOutcome* outcome = nullptr);
    // Finishes a save still being written.
    ~GameProgressSerializationService();

    static std::string LocalFilePath() { return std::string("GameProgress") + FileExtension; }
    std::filesystem::path FilePath() const;
    // The previous good save.
    std::filesystem::path BackupFilePath() const;

    // The existing file's bytes, or NewFileBytes zero bytes.
    std::vector<std::uint8_t> GetBinaryFile() const;
    // Replaces the file atomically; false (and the old file kept) on failure.
    bool SaveBinaryFile(const std::vector<std::uint8_t>& bytes);

    // False, with an error logged and the file unchanged, when the file cannot be written or
    // cannot be read to keep its tail. The same failure again is not logged again until a save
    // succeeds.
    bool Serialize(const GameProgressContainer& container);
    // Removes the progress file and its backup, so the next start is a first run; false, with an
    // error logged, when one is there and cannot be removed.
    bool DeleteFile();
    // The same save, made at once but written to disk on a thread of its own, so that the frame
    // that saves does not wait for the disk. False (and logged) when the save cannot be made; a
    // write that fails is logged by the next save, or by FinishBackgroundWrites.
    bool SerializeInBackground(const GameProgressContainer& container);
    // Waits for a save still being written and logs how the writes since the last call failed.
    void FinishBackgroundWrites();
    // Fills the container's models from the file only when the whole file reads; otherwise logs
    // the failing record and offset, moves the file aside as "GameProgress.dat.corrupt-<unix time>"
    // and loads the backup when that reads whole, else leaves the models untouched. A missing file
    // gives way to its backup the same way (logged). A file that cannot even be moved aside, or
    // that may not be read, is never saved over.
    ProgressLoadResult Deserialize(GameProgressContainer& container);
    // The one line to stop the game with when a file the load would read may not be read (the
    // progress file, or the backup in place of a missing one); none when the load may go ahead.
    std::optional<std::string> ForbiddenFile() const;

private:
    enum class StoredFile { Missing, Good, Bad, Forbidden };

    // Reads a file and tries it on spare models; `why` says what is wrong with a bad one.
    static StoredFile TryLoad(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes,
                              std::string& why);
    // Reads the whole file into fresh models first; throws when any record fails.
    static void CheckReadable(const std::vector<std::uint8_t>& bytes);
    // Writes the records over the buffer, growing it when they do not fit.
    static void FitRecords(const GameProgressContainer& container, std::vector<std::uint8_t>& buffer);
    ProgressLoadResult LoadBackupOfMissingFile(GameProgressContainer& container);
    ProgressLoadResult RefuseForbidden(const std::filesystem::path& path, const std::string& why);
    static std::string ForbiddenText(const std::filesystem::path& path, const std::string& why);
    // Says once why the previous save could not be kept; an empty reason: it was kept again.
    void ReportBackup(const std::string& notKept);
    // False: the file stays in its place, and is not to be saved over.
    bool MoveAside(const std::filesystem::path& path, std::filesystem::path& aside);
    bool Fail(const std::string& message);
    // What a save writes: the file there (or a new one) with the container's records fitted in.
    bool ReadAndFit(const GameProgressContainer& container, std::vector<std::uint8_t>& buffer);
    // Logs how the background writes finished since the last look failed.
    void ReportBackgroundFailures();

    // Which file is on disk: the one this service read whole or wrote, or another.
    struct FileIdentity {
        unsigned long long device = 0, inode = 0, size = 0;
        long long modified = 0;
        bool operator==(const FileIdentity&) const = default;
    };
    static FileIdentity Identify(const std::filesystem::path& path);
    void RememberGoodFile() { _goodFile = Identify(CurrentFilePath()); }
    // FilePath() and BackupFilePath(), made again only when the data directory changes: the
    // autosave, a minute apart in the middle of play, must not allocate.
    const std::filesystem::path& CurrentFilePath();
    // The write of the next background save: the one the writer handed back when there is one,
    // with the files' names as they are now.
    engine::BackgroundFileWriter::Write NextBackgroundWrite();

    const engine::Platform& _platform;
    engine::Log& _log;
    ProgressSaveOutcome* _outcome;
    // The file this service read whole or wrote: a save may keep it as the backup.
    FileIdentity _goodFile;
    // An unreadable file that could not be moved aside.
    bool _mustNotSaveOver = false;
    // What the file holds after the last load or save, made on the frame's thread: a save in the
    // background starts from these bytes, as a save at once starts from the file's.
    std::vector<std::uint8_t> _lastBytes;
    std::unique_ptr<engine::BackgroundFileWriter> _writer;
    // A second write, made with the first save, for a save asked for while the first is still
    // under way: a slow disk does not make the next autosave allocate.
    std::optional<engine::BackgroundFileWriter::Write> _spare;
    std::string _lastFailure;
    std::string _backupNotKept;
    std::filesystem::path _pathsDirectory;
    std::filesystem::path _filePath;
    std::filesystem::path _backupFilePath;
};
