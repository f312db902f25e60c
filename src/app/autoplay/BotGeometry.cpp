#include "app/autoplay/BotGeometry.h"

#include <cmath>

namespace autoplay {

namespace {

// The game pays from 3.0 away and works from 3.5; the bot keeps inside both. A bridge is paid from
// the very edge of its island, a step short of the game's reach: the bot allows the full reach.
constexpr float PayReach = 3.0f;
constexpr float WorkReach = 3.4f;
// The game asks for cosines of 0.9 (about 26 degrees); the bot asks for a little more.
constexpr float AxisCos = 0.93f;
constexpr float LookCos = 0.93f;
// The game reaches one unit beyond the tool's range; the bot stays a little inside it.
constexpr float ReachMargin = 0.85f;
// The game wants the resource more than 0.3 ahead along the facing.
constexpr float AheadMin = 0.4f;

Vec3 Flat(Vec3 v) {
    return {v.x, 0.0f, v.z};
}

} // namespace

float FlatDistance(Vec3 a, Vec3 b) {
    return Flat(b - a).Magnitude();
}

Vec3 FlatDirection(Vec3 from, Vec3 to) {
    const Vec3 d = Flat(to - from);
    const float length = d.Magnitude();
    return length > 1e-5f ? d * (1.0f / length) : Vec3{};
}

Vec3 FrontSpot(Vec3 buildingPosition, Vec3 buildingForward, float distance) {
    return buildingPosition - FlatDirection({}, buildingForward) * distance;
}

bool IsFacing(Vec3 facing, Vec3 direction, float minCos) {
    const Vec3 f = FlatDirection({}, facing);
    const Vec3 d = FlatDirection({}, direction);
    return Vec3::Dot(f, d) >= minCos;
}

bool StandsAtFront(Vec3 position, Vec3 facing, Vec3 buildingPosition, Vec3 buildingForward) {
    if (Vec3::Distance(position, buildingPosition) > PayReach ||
        FlatDistance(position, buildingPosition) > WorkReach) {
        return false;
    }
    const Vec3 forward = FlatDirection({}, buildingForward);
    const Vec3 fromBuilding = FlatDirection(buildingPosition, position);
    return Vec3::Dot(fromBuilding, forward * -1.0f) >= AxisCos && IsFacing(facing, forward, LookCos);
}

bool ReachesResource(Vec3 position, Vec3 facing, Vec3 resource, float toolRange) {
    if (Vec3::Distance(position, resource) > toolRange + ReachMargin) {
        return false;
    }
    return Vec3::Dot(FlatDirection({}, facing), Flat(resource - position)) > AheadMin;
}

Vec2 StickAlong(Vec3 direction) {
    const Vec3 d = FlatDirection({}, direction);
    return {d.x, d.z};
}

Vec2 SteerTowards(Vec3 from, Vec3 to) {
    return StickAlong(FlatDirection(from, to));
}

} // namespace autoplay
