/*
 * Samples a part's pose from keys sorted by time, easing between the two keys around the moment
 * asked for.
 */
#include "engine/anim/PoseTrack.h"

#include <algorithm>

namespace engine {
namespace {

// Smooth in and out of every key, so a swing slows at its ends as a limb does.
float SmoothStep(float t) {
    return t * t * (3.0f - 2.0f * t);
}

PartPose PoseOf(const PoseKey& key) {
    return {Quat::Euler(key.rotation), key.offset};
}

} // namespace

PoseTrack::PoseTrack(std::string part, std::vector<PoseKey> keys)
    : _part(std::move(part)), _keys(std::move(keys)) {
    // Sample's binary search needs this order. The sort is stable, so keys at the same time keep
    // the order given.
    std::stable_sort(_keys.begin(), _keys.end(),
                     [](const PoseKey& a, const PoseKey& b) { return a.time < b.time; });
}

PartPose PoseTrack::Sample(float time) const {
    if (_keys.empty()) {
        return {};
    }
    if (time <= _keys.front().time) {
        return PoseOf(_keys.front());
    }
    if (time >= _keys.back().time) {
        return PoseOf(_keys.back());
    }
    // The checks above ensure a key on both sides. With keys at 0, 1, 1 and 2, time 1 starts from
    // the second key at 1, which makes a jump.
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                 [](float t, const PoseKey& key) { return t < key.time; });
    const PoseKey& b = *next;
    const PoseKey& a = *(next - 1);
    const float span = b.time - a.time;
    // Between keys at 1 and 3, time 1.5 is 0.25 of the way, eased to about 0.156.
    const float t = SmoothStep(span > 0.0f ? (time - a.time) / span : 1.0f);
    return {Quat::Slerp(Quat::Euler(a.rotation), Quat::Euler(b.rotation), t),
            Vec3::Lerp(a.offset, b.offset, t)};
}

} // namespace engine
