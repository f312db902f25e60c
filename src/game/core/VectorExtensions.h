#pragma once

#include "core/Vec.h"

struct VectorExtensions {
    static Vec3 ToV3(Vec2 point) { return {point.x, point.y, 0.0f}; }
    static Vec3 ToV3(Vec3 point) { return point; }
    static Vec2 ToV2(Vec2 point) { return point; }
};
