#pragma once

#include "core/Vec.h"

// The geometry the bot plays by: where to stand to work a building, whether it stands and looks
// right, and which way to push the stick. The margins sit inside the game's own limits so that
// standing "right" by these tests always counts for the game as well.
namespace autoplay {

// How far in front of a building the player stands to pay for it and to work it.
inline constexpr float FrontDistance = 2.5f;

// Distance on the ground, ignoring height.
float FlatDistance(Vec3 a, Vec3 b);
// The ground direction from `from` to `to`, of length 1; zero when the points coincide.
Vec3 FlatDirection(Vec3 from, Vec3 to);

// The spot on the side opposite to the building's forward where the player works it.
Vec3 FrontSpot(Vec3 buildingPosition, Vec3 buildingForward, float distance = FrontDistance);

// `facing` points along `direction` within the angle whose cosine is `minCos`.
bool IsFacing(Vec3 facing, Vec3 direction, float minCos = 0.95f);

// The player at `position`, looking along `facing`, both pays for the building (close enough and
// looking at it) and works it (on its front axis, looking along its forward).
bool StandsAtFront(Vec3 position, Vec3 facing, Vec3 buildingPosition, Vec3 buildingForward);

// The player reaches the tree or chest at `resource` with a tool of range `toolRange` and looks at it.
bool ReachesResource(Vec3 position, Vec3 facing, Vec3 resource, float toolRange);

// The stick direction that walks from `from` towards `to`: x is east (world x), y is north (world z).
// Zero when the points coincide on the ground.
Vec2 SteerTowards(Vec3 from, Vec3 to);
// The stick direction that walks along a ground direction.
Vec2 StickAlong(Vec3 direction);

} // namespace autoplay
