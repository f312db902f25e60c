#include "engine/platform/Platform.h"

#include <cstdlib>
#include <unistd.h>

#include "BuildInfo.h"
#include "engine/platform/Log.h"

namespace engine {

Platform& Platform::Current() {
    static Platform platform;
    return platform;
}

void Platform::SetDataDirectory(std::filesystem::path directory) {
    _dataDirectory = std::move(directory);
    std::error_code ec;
    std::filesystem::create_directories(_dataDirectory, ec);
    _preferences.Open(_dataDirectory / "preferences.txt");
    Log::SetFile(_dataDirectory / "timber-isles.log");
}

std::string Platform::Version() { return TIMBER_VERSION; }

std::filesystem::path Platform::DefaultDataDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "timber-isles";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "timber-isles";
    }
    return std::filesystem::current_path() / "timber-isles-data";
}

std::filesystem::path Platform::DefaultContentDirectory() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (auto candidate : {exe.parent_path() / "content", exe.parent_path() / ".." / "share" / "timber-isles"}) {
            if (std::filesystem::exists(candidate / "GameConfig.dat", ec)) {
                return candidate;
            }
        }
    }
    return TIMBER_SOURCE_CONTENT_DIR;
}

} // namespace engine
