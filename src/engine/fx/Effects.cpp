/*
 * Runs the world's particle and floating text pools, advancing them only while drawing is switched
 * on.
 */
#include "engine/fx/Effects.h"

#include "engine/fx/Motion.h"
#include "engine/scene/World.h"

namespace engine {

Effects& Effects::Of(World& world) {
    return world.Get<Effects>();
}

Effects* Effects::IfDrawn(const World& world) {
    return IfDrawn(world.Find<Effects>());
}

void Effects::SetDrawn(bool drawn) {
    _drawn = drawn;
    if (!drawn) {
        _particles.Clear();
        _texts.Clear();
    }
}

void Effects::Advance(float deltaTime) {
    if (!_drawn) {
        return;
    }
    _particles.Advance(deltaTime);
    _texts.Advance(deltaTime);
}

void Effects::Update() {
    // Copied into each text as it is shown, so a changed setting leaves texts already rising as
    // they were.
    _texts.PopAmount = GetWorld().Get<Motion>().Amount();
    Advance(GetWorld().Time().deltaTime);
}

} // namespace engine
