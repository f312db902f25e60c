#include "app/GameBootstrap.h"

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/AppOptions.h"
#include "assembly/GameSceneLoader.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "loop/SceneNavigator.h"
#include "persistence/GameConfigPrefetch.h"
#include "persistence/GameConfigService.h"
#include "persistence/GameProgressSerializationService.h"
#include "persistence/WorldValueRules.h"

void StartGame(engine::World& world) {
    GameSceneLoader::RegisterScenes(world);
    // The game opens as every later scene switch does: through the loading screen.
    SceneNavigator::SharedInstance(world).Navigate("", GameSceneLoader::GameSceneName);
}

void CheckWorldDocument(engine::World& world) {
    GameConfigService service(world.Get<engine::Platform>());
    GameConfig config;
    try {
        config = service.LoadConfig();
    } catch (const std::exception& e) {
        throw UserError(std::string("Cannot load the game configuration: ") + e.what());
    }
    // The line `config check` gives for the same value.
    if (std::vector<std::string> refused = WorldValueRules::RefusedValues(config); !refused.empty()) {
        throw UserError(service.DocumentPath().string() + ": " + refused.front());
    }
    // Kept for the game, which would otherwise read the same megabytes again when it starts.
    world.Get<GameConfigPrefetch>().Keep(service.DocumentPath(), std::move(config));
}

void CheckProgressFileMayBeRead(engine::World& world) {
    const GameProgressSerializationService progress(world.Get<engine::Platform>(), world.Get<engine::Log>());
    if (std::optional<std::string> forbidden = progress.ForbiddenFile()) {
        throw std::runtime_error(*forbidden);
    }
}
