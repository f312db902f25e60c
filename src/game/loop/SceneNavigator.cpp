#include "loop/SceneNavigator.h"

#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

SceneNavigator& SceneNavigator::SharedInstance(engine::World& world) {
    return world.Get<SceneNavigator>();
}

void SceneNavigator::Navigate(std::string fromScene, std::string toScene) {
    StartRoutine(Navigation(std::move(fromScene), std::move(toScene)));
}

// The world holds one scene at a time: loading a scene replaces the one before it. So the loading
// scene takes the place of `fromScene` (whose unloading is then done), and `toScene` takes the
// place of the loading scene, which is then gone too. The progress steps stay those of a switch
// with additive loads.
engine::Routine SceneNavigator::Navigation(std::string fromScene, std::string toScene) {
    engine::World& world = GetWorld();
    Progress = 0.0f;
    for (auto load = world.LoadSceneAsync(LoadingSceneName); !load->isDone;) {
        co_await engine::NextFrame{};
    }
    Progress += 0.15f;
    co_await engine::NextFrame{};
    co_await engine::WaitForSeconds{1.0f};
    Progress += 0.15f;
    co_await engine::NextFrame{};
    // `fromScene` went when the loading scene came.
    Progress += 0.3f;
    co_await engine::NextFrame{};
    for (auto load = world.LoadSceneAsync(toScene); !load->isDone;) {
        co_await engine::NextFrame{};
    }
    Progress += 0.3f;
    co_await engine::NextFrame{};
    Progress = 1.0f;
    co_await engine::WaitForSeconds{1.0f};
    // The loading scene went when `toScene` came.
    (void)fromScene;
}
