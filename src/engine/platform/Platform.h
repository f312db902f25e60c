#pragma once

#include <filesystem>
#include <string>

#include "engine/platform/PreferenceStore.h"

namespace engine {

// What the operating system tells about the machine; filled by the backend at start-up.
struct SystemInfo {
    std::string deviceModel;        // empty when unknown
    std::string processorType;
    int processorCount = 1;
    int systemMemoryMB = 0;
    int graphicsMemoryMB = 0;       // 0 without a graphics device (headless)
};

// The application's place on the machine: the persistent data directory, the packaged content,
// the preference store kept in the data directory, the system information and the version.
class Platform {
public:
    static Platform& Current();

    // Points the platform at a data directory: creates it, opens the preference store there and
    // the log file "timber-isles.log".
    void SetDataDirectory(std::filesystem::path directory);
    const std::filesystem::path& DataDirectory() const { return _dataDirectory; }
    void SetContentDirectory(std::filesystem::path directory) { _contentDirectory = std::move(directory); }
    const std::filesystem::path& ContentDirectory() const { return _contentDirectory; }
    // A packaged resource by its path relative to the content directory.
    std::filesystem::path Resource(const std::filesystem::path& relative) const {
        return _contentDirectory / relative;
    }

    PreferenceStore& Preferences() { return _preferences; }
    SystemInfo& System() { return _system; }
    static std::string Version();

    // $XDG_DATA_HOME/timber-isles, else ~/.local/share/timber-isles.
    static std::filesystem::path DefaultDataDirectory();
    // The content folder next to the installed executable, else the source tree's.
    static std::filesystem::path DefaultContentDirectory();

private:
    std::filesystem::path _dataDirectory;
    std::filesystem::path _contentDirectory;
    PreferenceStore _preferences;
    SystemInfo _system;
};

} // namespace engine
