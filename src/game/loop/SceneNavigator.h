#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"

namespace engine {
class World;
}

// Switches scenes through the "Loading" scene, with a progress value for the loading screen to
// show. One navigator per world, among its services, on a persistent object of its own.
class SceneNavigator : public engine::Behaviour {
public:
    // The two scenes the game moves between: the island and the loading screen.
    static constexpr const char* GameSceneName = "Game";
    static constexpr const char* LoadingSceneName = "Loading";
    static constexpr const char* ServiceObjectName = "SceneNavigator";

    SceneNavigator() = default;
    SceneNavigator(const SceneNavigator&) = delete;

    // The navigator of `world`, made on first use (and again after the previous one was destroyed).
    static SceneNavigator& SharedInstance(engine::World& world);

    // Starts the navigation and returns at once; a second one while one runs runs alongside it.
    void Navigate(std::string fromScene, std::string toScene);

    // From 0 to 1 over one navigation.
    float Progress = 0.0f;

private:
    engine::Routine Navigation(std::string fromScene, std::string toScene);
};
