/*
 * Ties a world's log and preferences to one data directory and works out default folders from the
 * environment and the executable's place. A preference flush that succeeds comes back through
 * NotifyDataWritten to the DataWritten subscribers. SetDataDirectory opens the log before the
 * preferences, so a failure to read them is recorded in the new log file.
 */
#include "engine/platform/Platform.h"

#include <cstdlib>
#include <unistd.h>

#include "engine/platform/Log.h"
#include "engine/scene/World.h"

namespace engine {

Platform::Platform(World& world) : _log(world.Get<Log>()) {
    // The listener is bound to this very object, so the platform must stay at its address while
    // the store can flush.
    _preferences.SetFlushedListener(Delegate<void()>::Bind<&Platform::NotifyDataWritten>(this));
}

void Platform::SetDataDirectory(std::filesystem::path directory) {
    _dataDirectory = std::move(directory);
    std::error_code ec;
    std::filesystem::create_directories(_dataDirectory, ec);
    // Without a name there is nothing to call the file by.
    _log.SetFile(_identity.name.empty() ? std::filesystem::path()
                                        : _dataDirectory / (_identity.name + ".log"));
    std::string unread;
    if (!_preferences.Open(_dataDirectory / "preferences.txt", &unread)) {
        // Settings only: the game starts with its defaults, and the next flush writes them anew.
        _log.Error("Preferences not read: " + unread);
    }
}

std::filesystem::path Platform::DefaultDataDirectory(const AppIdentity& identity) {
    // A variable that is set but empty counts as unset. With only HOME=/home/a, the name "game"
    // gives /home/a/.local/share/game.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / identity.name;
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / identity.name;
    }
    return std::filesystem::current_path() / (identity.name + "-data");
}

std::filesystem::path Platform::DefaultContentDirectory(const AppIdentity& identity) {
    std::error_code ec;
    // On Linux this link points to the running executable; if it cannot be read, only the source
    // folder remains.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (auto candidate :
             {exe.parent_path() / "content", exe.parent_path() / ".." / "share" / identity.name}) {
            // The marker has to be there, not just the folder. For /usr/bin/game, /usr/bin/content
            // is tried first, then /usr/bin/../share/<name>.
            if (std::filesystem::exists(candidate / identity.contentMarker, ec)) {
                return candidate;
            }
        }
    }
    return identity.sourceContentDirectory;
}

} // namespace engine
