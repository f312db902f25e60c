#include "engine/platform/Platform.h"

#include <cstdlib>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Log.h"
#include "engine/scene/World.h"

namespace engine {

Platform::Platform(World& world) : _log(world.Get<Log>()) {
    // The listener is bound to this very object, so the platform must stay at its address while
    // the store can flush.
    _preferences.SetFlushedListener(Delegate<void()>::Bind<&Platform::NotifyDataWritten>(this));
}

namespace {

// `file` in `folder`, moved there from `old` (another folder) when only the old place has it:
// renamed, or copied whole and then removed where the two folders are on different file systems.
// When it cannot move, the old place is the file's place this run, so nothing the player had is
// lost; `failure` then says why.
std::filesystem::path Settle(const std::filesystem::path& old, const std::filesystem::path& folder,
                             const std::string& file, std::string& failure) {
    const std::filesystem::path target = folder / file;
    const std::filesystem::path source = old / file;
    std::error_code ec;
    if (old == folder || !std::filesystem::exists(source, ec) || std::filesystem::exists(target, ec)) {
        return target;
    }
    std::filesystem::create_directories(folder, ec);
    if (!ec) {
        std::filesystem::rename(source, target, ec);
    }
    if (ec == std::errc::cross_device_link) {
        std::vector<unsigned char> bytes;
        std::string why;
        if (!ReadWholeFile(source, bytes, NoSizeLimit, &why) ||
            !WriteFileAtomically(target, bytes.data(), bytes.size(), &why)) {
            failure = "cannot move " + source.string() + " to " + folder.string() + ": " + why;
            return source;
        }
        // Both copies are whole now; a left-over old one is only a duplicate.
        std::filesystem::remove(source, ec);
        return target;
    }
    if (ec) {
        failure = "cannot move " + source.string() + " to " + folder.string() + ": " + ec.message();
        return source;
    }
    return target;
}

std::filesystem::path FromEnvironment(const char* variable, const char* homeRelative,
                                      const AppIdentity& identity) {
    if (const char* xdg = std::getenv(variable); xdg && *xdg) {
        return std::filesystem::path(xdg) / identity.name;
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / homeRelative / identity.name;
    }
    return {};
}

} // namespace

void Platform::SetFolders(PlatformFolders folders) {
    _dataDirectory = std::move(folders.data);
    std::error_code ec;
    std::filesystem::create_directories(_dataDirectory, ec);
    std::vector<std::string> failures(2);
    // Without a name there is nothing to call the file by.
    _logFile.clear();
    if (!_identity.name.empty()) {
        const std::string logName = _identity.name + ".log";
        // The one kept from before the last rotation first: the current one names the place.
        Settle(_dataDirectory, folders.state, logName + ".1", failures[0]);
        _logFile = Settle(_dataDirectory, folders.state, logName, failures[1]);
    }
    _log.SetFile(_logFile);
    for (const std::string& failure : failures) {
        if (!failure.empty()) {
            _log.Error("Log file not moved: " + failure);
        }
    }
    std::string failure;
    _preferencesFile = Settle(_dataDirectory, folders.config, "preferences.txt", failure);
    if (!failure.empty()) {
        _log.Error("Preferences not moved, kept where they were: " + failure);
    }
    std::filesystem::create_directories(_preferencesFile.parent_path(), ec);
    std::string unread;
    if (!_preferences.Open(_preferencesFile, &unread)) {
        // Settings only: the game starts with its defaults, and the next flush writes them anew.
        _log.Error("Preferences not read: " + unread);
    }
}

std::filesystem::path Platform::DefaultDataDirectory(const AppIdentity& identity) {
    std::filesystem::path data = FromEnvironment("XDG_DATA_HOME", ".local/share", identity);
    return data.empty() ? std::filesystem::current_path() / (identity.name + "-data") : data;
}

PlatformFolders Platform::DefaultFolders(const AppIdentity& identity) {
    PlatformFolders folders;
    folders.data = DefaultDataDirectory(identity);
    folders.config = folders.state = folders.data;
#ifndef __EMSCRIPTEN__
    // The browser keeps all of a player's files in the one folder it stores.
    if (std::filesystem::path config = FromEnvironment("XDG_CONFIG_HOME", ".config", identity);
        !config.empty()) {
        folders.config = config;
    }
    if (std::filesystem::path state = FromEnvironment("XDG_STATE_HOME", ".local/state", identity);
        !state.empty()) {
        folders.state = state;
    }
#endif
    return folders;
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
