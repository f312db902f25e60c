#pragma once

#include <filesystem>
#include <string>

#include "engine/core/CallbackList.h"
#include "engine/platform/AppIdentity.h"
#include "engine/platform/PreferenceStore.h"

namespace engine {

class Log;
class World;

// What the operating system tells about the machine; filled by the backend at start-up.
struct SystemInfo {
    std::string deviceModel; // empty when unknown
    std::string processorType;
    int processorCount = 1;
    int systemMemoryMB = 0;
    int graphicsMemoryMB = 0; // 0 without a graphics device (headless)
};

// Where a player's files go: the progress and analytics in `data`, the preferences in `config`,
// the log in `state`. One folder may be all three.
struct PlatformFolders {
    std::filesystem::path data;
    std::filesystem::path config;
    std::filesystem::path state;
};

// A world's place on the machine (world.Get<Platform>()): who the application is, the persistent
// data directory, the packaged content, the preference store and the log's folder, and the system
// information.
class Platform {
public:
    explicit Platform(World& world);

    // Set first, before the data directory: it names the log file (a nameless one writes none).
    void SetIdentity(AppIdentity identity) { _identity = std::move(identity); }
    const AppIdentity& Identity() const { return _identity; }
    const std::string& Version() const { return _identity.version; }

    // Points the platform at a data directory that holds everything: creates it, opens the
    // preference store there and the world's log file "<name>.log".
    void SetDataDirectory(std::filesystem::path directory) { SetFolders({directory, directory, directory}); }
    // The same with the preferences ("preferences.txt") and the log in folders of their own. The
    // files an older game kept in the data directory move to their new folder first; one that
    // cannot move stays where it was, and is used there, until a later start moves it.
    void SetFolders(PlatformFolders folders);
    const std::filesystem::path& DataDirectory() const { return _dataDirectory; }
    // Where the preferences and the log file are this run.
    const std::filesystem::path& PreferencesFile() const { return _preferencesFile; }
    const std::filesystem::path& LogFile() const { return _logFile; }
    void SetContentDirectory(std::filesystem::path directory) { _contentDirectory = std::move(directory); }
    const std::filesystem::path& ContentDirectory() const { return _contentDirectory; }
    // A packaged resource by its path relative to the content directory.
    std::filesystem::path Resource(const std::filesystem::path& relative) const {
        return _contentDirectory / relative;
    }

    PreferenceStore& Preferences() { return _preferences; }
    SystemInfo& System() { return _system; }

    // Told whenever what the player keeps in the data directory changed: a save was written, the
    // preferences were flushed, progress was reset. Where the data directory is only a working copy
    // of storage kept elsewhere (the browser's), the backend writes the copy back from here.
    CallbackList<>& DataWritten() { return _dataWritten; }
    // For whoever writes or removes the player's files.
    void NotifyDataWritten() const { _dataWritten.Raise(); }

    // $XDG_DATA_HOME/<name>, else ~/.local/share/<name>.
    static std::filesystem::path DefaultDataDirectory(const AppIdentity& identity);
    // The data directory above, the preferences in $XDG_CONFIG_HOME/<name> (else
    // ~/.config/<name>) and the log in $XDG_STATE_HOME/<name> (else ~/.local/state/<name>). In the
    // browser, and without a home, all three are the data directory.
    static PlatformFolders DefaultFolders(const AppIdentity& identity);
    // The content folder next to the installed executable (found by its marker file), else the
    // source tree's.
    static std::filesystem::path DefaultContentDirectory(const AppIdentity& identity);

private:
    Log& _log;
    AppIdentity _identity;
    std::filesystem::path _dataDirectory;
    std::filesystem::path _preferencesFile;
    std::filesystem::path _logFile;
    std::filesystem::path _contentDirectory;
    PreferenceStore _preferences;
    SystemInfo _system;
    CallbackList<> _dataWritten;
};

} // namespace engine
