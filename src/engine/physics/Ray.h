#pragma once

#include "engine/math/Vector.h"

namespace engine {

// A half line from `origin` along `direction` (not necessarily of unit length).
struct Ray {
    Vec3 origin;
    Vec3 direction;

    Vec3 GetPoint(float distance) const { return origin + direction.Normalized() * distance; }
};

} // namespace engine
