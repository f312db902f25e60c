#include "app/AppOptions.h"

#include "engine/platform/Platform.h"
#include "engine/platform/SystemProbe.h"
#include "engine/scene/World.h"
#include "loop/GameIdentity.h"

void ApplyCommonOptions(const AppOptions& options, engine::World& world) {
    engine::Platform& platform = world.Get<engine::Platform>();
    platform.SetIdentity(GameIdentity());
    std::filesystem::path data = options.dataDir.empty()
                                     ? engine::Platform::DefaultDataDirectory(platform.Identity())
                                     : options.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(data, ec);
    if (ec || !std::filesystem::is_directory(data)) {
        throw UserError("Cannot use data directory " + data.string() + (ec ? ": " + ec.message() : ""));
    }
    platform.SetDataDirectory(data);
    std::filesystem::path content = options.contentDir.empty()
                                        ? engine::Platform::DefaultContentDirectory(platform.Identity())
                                        : options.contentDir;
    if (!std::filesystem::is_directory(content, ec)) {
        throw UserError("Content directory not found: " + content.string());
    }
    platform.SetContentDirectory(content);
    platform.System() = engine::ProbeSystem();
}
