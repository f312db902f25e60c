#pragma once

#include "engine/math/Vector.h"
#include "engine/physics/Ray.h"

namespace engine {

// A box in world space: its centre, half its extent along each of its own axes, and the rotation
// that takes its axes to the world's.
struct OrientedBox {
    Vec3 center;
    Vec3 halfExtents;
    Quat rotation = Quat::Identity();

    Vec3 AxisX() const { return rotation * Vec3::Right(); }
    Vec3 AxisY() const { return rotation * Vec3::Up(); }
    Vec3 AxisZ() const { return rotation * Vec3::Forward(); }
    // The smallest axis-aligned box around this one, as its minimum and maximum corners.
    void AxisAlignedBounds(Vec3& min, Vec3& max) const;
    bool ContainsPoint(Vec3 point) const;
};

// Whether two boxes share any point (touching faces count), by separating axes.
bool BoxesOverlap(const OrientedBox& a, const OrientedBox& b);

// The shortest push that separates `moving` from `fixed`: the unit direction to move `moving` in
// and how far. False when they do not overlap.
bool BoxPenetration(const OrientedBox& moving, const OrientedBox& fixed, Vec3& pushDirection, float& depth);

// Where a ray enters the box, up to `maxDistance` along its unit direction. A ray that starts inside
// hits at distance 0 with the normal opposing its direction.
bool RaycastBox(const Ray& ray, const OrientedBox& box, float maxDistance, float& distance, Vec3& normal);

} // namespace engine
