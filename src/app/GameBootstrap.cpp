#include "app/GameBootstrap.h"

#include "engine/scene/World.h"
#include "loop/GameContext.h"

void StartGame(engine::World& world) {
    world.RegisterScene("Game",
                        [](engine::World& w) { w.CreateObject("GameContext").AddComponent<GameContext>(); });
    world.LoadScene("Game");
}
