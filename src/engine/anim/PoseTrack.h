#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

// How far a part is turned (Euler angles in degrees) and moved from its rest pose at a moment of
// a clip.
struct PoseKey {
    float time = 0.0f;
    Vec3 rotation{};
    Vec3 offset{};
};

struct PartPose {
    Quat rotation = Quat::Identity();
    Vec3 offset{};
};

// The poses one named part of a model takes along a clip, eased between keys. Before the first
// key the part holds the first, after the last the last.
class PoseTrack {
public:
    PoseTrack(std::string part, std::vector<PoseKey> keys);

    const std::string& Part() const { return _part; }
    const std::vector<PoseKey>& Keys() const { return _keys; }
    PartPose Sample(float time) const;

private:
    std::string _part;
    std::vector<PoseKey> _keys;
};

} // namespace engine
