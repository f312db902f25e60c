#pragma once

#include <cstddef>
#include <vector>

#include "core/Vec.h"

// Walks the player along a route to a spot and turns it to look a given way, the way a player
// does with the stick: run there, stop, nudge the stick towards what to face. Once arrived it does
// not walk back for the small steps a nudge makes, so it never swings to and fro at the spot.
namespace autoplay {

// Where to stand and which way to look there; a zero look means any.
struct StandGoal {
    Vec3 spot;
    Vec3 look;
};

class ApproachController {
public:
    // Closer than this to a route point, the walk goes on to the next one.
    static constexpr float PassRadius = 0.35f;
    // Closer than this to the spot, the player has arrived.
    static constexpr float ArriveRadius = 0.2f;
    // Pushed further than this from the spot after arriving, the player walks back.
    static constexpr float LeaveRadius = 1.0f;

    // Starts a new walk through `route` (ending at the goal's spot). The route is taken over and
    // `route` is handed the buffer of the walk before, for the next plan to fill.
    void Begin(std::vector<Vec3>& route, StandGoal goal);
    // A walk straight to the goal's spot.
    void Begin(StandGoal goal);
    // The stick for this frame, given where the player stands and looks.
    Vec2 Stick(Vec3 position, Vec3 facing);

    bool HasArrived() const { return _arrived; }
    const StandGoal& Goal() const { return _goal; }
    // The route point walked to now (the spot once the route is done).
    Vec3 NextPoint() const;

private:
    std::vector<Vec3> _route;
    std::size_t _next = 0;
    StandGoal _goal{};
    bool _arrived = false;
};

} // namespace autoplay
