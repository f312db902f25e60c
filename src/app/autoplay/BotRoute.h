#pragma once

#include <vector>

#include "core/Vec.h"

// Walking across the chain of islands. The avatar cannot step off the floor, so a walk to another
// island goes along the islands' axis and over the bridges between, end to end.
namespace autoplay {

// A bridge as the route sees it: its middle and the direction it spans.
struct BridgeSpan {
    Vec3 position;
    Vec3 forward;
};

// How far from its middle a bridge's ends lie, where the walk gets onto and off it.
inline constexpr float BridgeEndDistance = 2.5f;

// The points to walk through, in order, from `from` to `to` (the last point). Crossing a bridge
// walks first onto the axis it spans, then to its near end and its far end, and at the target's
// side back off the axis to the target. Without bridges in between the walk is straight, unless
// `viaAxis` asks for the detour along the axis (to get around something in the way).
std::vector<Vec3> PlanRoute(Vec3 from, Vec3 to, const std::vector<BridgeSpan>& bridges, bool viaAxis = false);

// How far a sidestep goes.
inline constexpr float SidestepDistance = 1.5f;

// A point beside the player, square to the way it was trying to go (`side` +1 left, -1 right), for
// getting round something that blocks the way.
Vec3 SidestepPoint(Vec3 position, Vec3 blockedTowards, int side);

} // namespace autoplay
