#include "app/AppOptions.h"

#include <fmt/format.h>

#include "engine/platform/DataDirectoryLock.h"
#include "engine/platform/LeftoverTemporaryFiles.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SystemProbe.h"
#include "engine/scene/World.h"
#include "loop/GameIdentity.h"

void ApplyCommonOptions(const AppOptions& options, engine::World& world) {
    engine::Platform& platform = world.Get<engine::Platform>();
    platform.SetIdentity(GameIdentity());
    // A folder named on the command line holds everything; by default the preferences and the
    // log go where the desktop keeps configuration and state.
    engine::PlatformFolders folders;
    if (options.dataDir.empty()) {
        folders = engine::Platform::DefaultFolders(platform.Identity());
    } else {
        folders.data = folders.config = folders.state = options.dataDir;
    }
    const std::filesystem::path& data = folders.data;
    std::error_code ec;
    std::filesystem::create_directories(data, ec);
    if (ec || !std::filesystem::is_directory(data)) {
        throw UserError("Cannot use data directory " + data.string() + (ec ? ": " + ec.message() : ""));
    }
    std::string busy;
    if (!world.Get<engine::DataDirectoryLock>().Acquire(data, busy)) {
        throw UserError(busy);
    }
    platform.SetFolders(folders);
    // Holding the lock, nobody else is saving here: what a killed save left behind can go.
    int leftovers =
        engine::RemoveLeftoverTemporaryFiles(data) + engine::RemoveLeftoverTemporaryFiles(data / "Models");
    if (leftovers > 0) {
        world.Get<engine::Log>().Message(
            fmt::format("Removed {0} temporary files left by interrupted saves", leftovers));
    }
    std::filesystem::path content = options.contentDir.empty()
                                        ? engine::Platform::DefaultContentDirectory(platform.Identity())
                                        : options.contentDir;
    if (!std::filesystem::is_directory(content, ec)) {
        throw UserError("Content directory not found: " + content.string());
    }
    platform.SetContentDirectory(content);
    platform.System() = engine::ProbeSystem();
}
