/*
 * Keeps a starting point and time for the current push and starts both over once the player has
 * moved far enough from that point.
 */
#include "app/autoplay/StuckDetector.h"

#include "app/autoplay/BotGeometry.h"

namespace autoplay {

bool StuckDetector::Update(float time, Vec3 position, bool pushing) {
    if (!pushing) {
        _watching = false;
        return false;
    }
    if (!_watching || FlatDistance(_from, position) >= MinProgress) {
        _watching = true;
        _since = time;
        _from = position;
        return false;
    }
    // Stays true on each further frame until the player moves on, stops pushing or Reset is
    // called.
    return time - _since >= Window;
}

} // namespace autoplay
