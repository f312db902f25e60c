/*
 * Inserts each event after those of the same or an earlier time, so the list never needs sorting.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

void AnimationClip::AddEvent(AnimationEvent event) {
    auto at = std::upper_bound(_events.begin(), _events.end(), event.time,
                               [](float time, const AnimationEvent& e) { return time < e.time; });
    _events.insert(at, std::move(event));
}

} // namespace engine
