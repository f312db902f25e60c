#include "app/GameBootstrap.h"

#include "engine/scene/World.h"
#include "scene/GameSceneLoader.h"
#include "scene/SceneNavigator.h"

void StartGame(engine::World& world) {
    GameSceneLoader::RegisterScenes(world);
    // The game opens as every later scene switch does: through the loading screen.
    SceneNavigator::SharedInstance(world).Navigate("", GameSceneLoader::GameSceneName);
}
