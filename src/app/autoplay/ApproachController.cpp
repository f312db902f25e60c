/*
 * Turns a route and a goal into one stick direction per call: Begin resets the walk, then Stick
 * passes the route's points in order, closes in on the goal's spot and finally turns the player to
 * the wanted look.
 */
#include "app/autoplay/ApproachController.h"

#include "app/autoplay/BotGeometry.h"

namespace autoplay {

void ApproachController::Begin(std::vector<Vec3>& route, StandGoal goal) {
    _route.swap(route);
    _next = 0;
    _goal = goal;
    _arrived = false;
}

void ApproachController::Begin(StandGoal goal) {
    _route.clear();
    _next = 0;
    _goal = goal;
    _arrived = false;
}

Vec3 ApproachController::NextPoint() const {
    return _next < _route.size() ? _route[_next] : _goal.spot;
}

Vec2 ApproachController::Stick(Vec3 position, Vec3 facing) {
    // The route's points before the spot only have to be passed.
    while (_next + 1 < _route.size() && FlatDistance(position, _route[_next]) <= PassRadius) {
        ++_next;
    }
    if (_next + 1 < _route.size()) {
        return SteerTowards(position, _route[_next]);
    }
    // The empty case is split off because size() - 1 would wrap around.
    _next = _route.empty() ? 0 : _route.size() - 1;

    const float distance = FlatDistance(position, _goal.spot);
    // Between the two radii the state holds: nudged 0.5 away, an arrived player only turns; at 1.2
    // it walks back until within 0.2.
    if (_arrived && distance > LeaveRadius) {
        _arrived = false;
    }
    if (!_arrived) {
        if (distance > ArriveRadius) {
            return SteerTowards(position, _goal.spot);
        }
        _arrived = true;
    }
    const bool anyLook = _goal.look.x == 0.0f && _goal.look.z == 0.0f;
    // A cosine of 0.97 allows about 14 degrees off.
    if (!anyLook && !IsFacing(facing, _goal.look, 0.97f)) {
        return StickAlong(_goal.look);
    }
    return {};
}

} // namespace autoplay
