#pragma once

#include "core/Vec.h"

// Notices that the player pushes the stick but gets nowhere (a tree or a wall in the way, the
// edge of the floor): less than `MinProgress` of ground covered in `Window` seconds of pushing.
namespace autoplay {

class StuckDetector {
public:
    static constexpr float Window = 1.5f;
    static constexpr float MinProgress = 0.3f;

    // Forgets what it saw, as when a new walk starts.
    void Reset() { _watching = false; }
    // Feeds one frame; true when the player is stuck.
    bool Update(float time, Vec3 position, bool pushing);

private:
    bool _watching = false;
    float _since = 0.0f;
    Vec3 _from{};
};

} // namespace autoplay
