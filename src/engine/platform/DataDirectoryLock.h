#pragma once

#include <filesystem>
#include <string>

namespace engine {

// One game per data directory: two on the same folder would each save over the other's progress.
// A world holds the lock (world.Get<DataDirectoryLock>()) for as long as it lives; the operating
// system lets it go when the process ends, however it ends. The browser build has no lock to
// take and holds none.
class DataDirectoryLock {
public:
    DataDirectoryLock() = default;
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;
    ~DataDirectoryLock();

    // Takes the folder's exclusive lock, letting go of one held before; false when another holder
    // has it (or the folder cannot be opened), with `error` saying which.
    bool Acquire(const std::filesystem::path& folder, std::string& error);
    void Release();

private:
    int _fd = -1;
};

} // namespace engine
