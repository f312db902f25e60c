#include "app/autoplay/BotRoute.h"

#include <algorithm>
#include <cmath>

#include "app/autoplay/BotGeometry.h"

namespace autoplay {

namespace {

// Closer than this to the axis, a point lies on the islands' clear walkway and needs no step onto it.
constexpr float OnAxis = 1.6f;

float Along(const BridgeSpan& bridge, Vec3 point) {
    return Vec3::Dot(point - bridge.position, FlatDirection({}, bridge.forward));
}

// The point of the bridge's axis level with `point`.
Vec3 OntoAxis(const BridgeSpan& bridge, Vec3 point) {
    return bridge.position + FlatDirection({}, bridge.forward) * Along(bridge, point);
}

void AddPoint(std::vector<Vec3>& route, Vec3 point) {
    if (route.empty() || FlatDistance(route.back(), point) > 0.05f) {
        route.push_back(point);
    }
}

// Adds the axis point level with `point` unless `point` already lies on the axis.
void AddAxisPoint(std::vector<Vec3>& route, const BridgeSpan& bridge, Vec3 point) {
    const Vec3 onAxis = OntoAxis(bridge, point);
    if (FlatDistance(onAxis, point) > OnAxis) {
        AddPoint(route, onAxis);
    }
}

} // namespace

void RoutePlanner::Plan(Vec3 from, Vec3 to, const std::vector<BridgeSpan>& bridges, std::vector<Vec3>& route,
                        bool viaAxis) {
    // At most a point onto the axis, both ends of every bridge, a point off the axis and the
    // target; and one for the caller.
    route.clear();
    route.reserve(2 * bridges.size() + 4);
    _crossings.clear();
    _crossings.reserve(bridges.size());
    std::vector<Crossing>& crossings = _crossings;
    for (const BridgeSpan& bridge : bridges) {
        const float a = Along(bridge, from);
        const float b = Along(bridge, to);
        if ((a < 0.0f) != (b < 0.0f)) {
            crossings.push_back({&bridge, a, b});
        }
    }
    std::sort(crossings.begin(), crossings.end(), [](const Crossing& l, const Crossing& r) {
        return std::abs(l.fromAlong) < std::abs(r.fromAlong);
    });

    if (crossings.empty()) {
        if (viaAxis && !bridges.empty()) {
            // The nearest bridge's axis is the islands' walkway.
            const BridgeSpan* nearest = &bridges.front();
            for (const BridgeSpan& bridge : bridges) {
                if (FlatDistance(bridge.position, from) < FlatDistance(nearest->position, from)) {
                    nearest = &bridge;
                }
            }
            AddAxisPoint(route, *nearest, from);
            AddAxisPoint(route, *nearest, to);
        }
        AddPoint(route, to);
        return;
    }

    AddAxisPoint(route, *crossings.front().bridge, from);
    for (const Crossing& crossing : crossings) {
        const Vec3 forward = FlatDirection({}, crossing.bridge->forward);
        const float travel = crossing.toAlong > crossing.fromAlong ? 1.0f : -1.0f;
        const Vec3 nearEnd = crossing.bridge->position - forward * (BridgeEndDistance * travel);
        const Vec3 farEnd = crossing.bridge->position + forward * (BridgeEndDistance * travel);
        // Standing on the bridge already, the walk goes straight on to its far end.
        if (std::abs(crossing.fromAlong) >= BridgeEndDistance) {
            AddPoint(route, nearEnd);
        }
        if (std::abs(crossing.toAlong) >= BridgeEndDistance) {
            AddPoint(route, farEnd);
        }
    }
    AddAxisPoint(route, *crossings.back().bridge, to);
    AddPoint(route, to);
}

Vec3 SidestepPoint(Vec3 position, Vec3 blockedTowards, int side) {
    const Vec3 ahead = FlatDirection(position, blockedTowards);
    // Left of the way ahead, seen from above with z north and x east.
    const Vec3 left{-ahead.z, 0.0f, ahead.x};
    return position + left * (SidestepDistance * static_cast<float>(side));
}

} // namespace autoplay
