#pragma once

#include "core/Vec.h"

namespace engine {
class World;
}

// The game's particle effects, each a burst at a point of the world. They do nothing where the
// world is not drawn.
namespace SceneEffects {

// Splinters flying off a tree at every hit.
void WoodChips(engine::World& world, Vec3 at);
// Leaves drifting down when a tree loses one of its stages.
void Leaves(engine::World& world, Vec3 at);
// A cloud of dust where a tree was emptied.
void Puff(engine::World& world, Vec3 at);
// A glint around something precious (coins, offers).
void Sparkle(engine::World& world, Vec3 at, int count = 3);
// Dust and sparkles when a building opens.
void Celebrate(engine::World& world, Vec3 at);
// Spray thrown up where something breaks the sea's surface; `share` scales how much.
void Splash(engine::World& world, Vec3 at, float share = 1.0f);
// Bright flakes of every colour thrown up and fluttering down: a level, a building, an upgrade.
void Confetti(engine::World& world, Vec3 at);

} // namespace SceneEffects
