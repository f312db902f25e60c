/*
 * Brings points to one vector form; a flat point gets z = 0.
 */
#pragma once

#include "core/Vec.h"

namespace VectorExtensions {
inline Vec3 ToV3(Vec2 point) {
    return {point.x, point.y, 0.0f};
}
inline Vec3 ToV3(Vec3 point) {
    return point;
}
inline Vec2 ToV2(Vec2 point) {
    return point;
}
} // namespace VectorExtensions
