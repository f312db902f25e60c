/*
 * Answers overlap, penetration, point and ray questions for rotated boxes. The two-box tests share
 * one walk over separating axes: BoxesOverlap needs only its verdict, while BoxPenetration also
 * keeps the shallowest axis as the way out. The point and ray tests instead turn their input into
 * the box's own frame, where the box is axis-aligned around the origin.
 */
#include "engine/physics/OrientedBox.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Keeps cross-product axes of nearly parallel edges from reporting false separations.
constexpr float ParallelEpsilon = 1e-6f;
// A face axis wins over an edge axis unless the edge axis is clearly shallower, so boxes resting on
// each other are pushed apart along faces.
constexpr float EdgeAxisBias = 1.05f;

std::array<Vec3, 3> Axes(const OrientedBox& box) {
    return {box.AxisX(), box.AxisY(), box.AxisZ()};
}

float ProjectedRadius(const OrientedBox& box, const std::array<Vec3, 3>& axes, Vec3 axis) {
    return box.halfExtents.x * std::fabs(Vec3::Dot(axes[0], axis)) +
           box.halfExtents.y * std::fabs(Vec3::Dot(axes[1], axis)) +
           box.halfExtents.z * std::fabs(Vec3::Dot(axes[2], axis));
}

float Component(Vec3 v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// Walks the 15 separating-axis candidates of two boxes; `visit(axis, overlap, isEdge)` returns false
// to stop early. Returns false when some axis separates the boxes.
template <typename Visit>
bool ForEachSeparatingAxis(const OrientedBox& a, const OrientedBox& b, Visit&& visit) {
    const auto axesA = Axes(a);
    const auto axesB = Axes(b);
    const Vec3 offset = b.center - a.center;
    auto test = [&](Vec3 axis, bool isEdge) {
        // Radii of 1 and 1 with centres 1.5 apart along the axis overlap by 0.5. Boxes that just
        // touch give 0 and still count as overlapping.
        float overlap = ProjectedRadius(a, axesA, axis) + ProjectedRadius(b, axesB, axis) -
                        std::fabs(Vec3::Dot(offset, axis));
        return overlap >= 0.0f && visit(axis, overlap, isEdge);
    };
    for (const Vec3& axis : axesA) {
        if (!test(axis, false)) {
            return false;
        }
    }
    for (const Vec3& axis : axesB) {
        if (!test(axis, false)) {
            return false;
        }
    }
    for (const Vec3& edgeA : axesA) {
        for (const Vec3& edgeB : axesB) {
            Vec3 axis = Vec3::Cross(edgeA, edgeB);
            float length = axis.Magnitude();
            if (length < ParallelEpsilon) {
                continue;
            }
            // The cross product of unit edges is as long as the sine of their angle; undivided, it
            // would shrink the overlap and make edge axes look too shallow.
            if (!test(axis / length, true)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

void OrientedBox::AxisAlignedBounds(Vec3& min, Vec3& max) const {
    const auto axes = Axes(*this);
    Vec3 extents{ProjectedRadius(*this, axes, Vec3::Right()), ProjectedRadius(*this, axes, Vec3::Up()),
                 ProjectedRadius(*this, axes, Vec3::Forward())};
    min = center - extents;
    max = center + extents;
}

bool OrientedBox::ContainsPoint(Vec3 point) const {
    // The centre is subtracted first because the box turns about its centre, not the world origin.
    Vec3 local = rotation.Inverse() * (point - center);
    return std::fabs(local.x) <= halfExtents.x && std::fabs(local.y) <= halfExtents.y &&
           std::fabs(local.z) <= halfExtents.z;
}

bool BoxesOverlap(const OrientedBox& a, const OrientedBox& b) {
    return ForEachSeparatingAxis(a, b, [](Vec3, float, bool) { return true; });
}

bool BoxPenetration(const OrientedBox& moving, const OrientedBox& fixed, Vec3& pushDirection, float& depth) {
    float best = 0.0f;
    // Negative means no axis yet; real scores cannot be, since the walk visits only overlaps of at
    // least 0.
    float bestScore = -1.0f;
    Vec3 bestAxis{};
    bool overlaps = ForEachSeparatingAxis(fixed, moving, [&](Vec3 axis, float overlap, bool isEdge) {
        // Against a face overlap of 0.50, an edge overlap of 0.48 scores 0.504 and loses, while
        // 0.47 scores 0.4935 and wins. The reported depth is the unweighted overlap.
        float score = isEdge ? overlap * EdgeAxisBias : overlap;
        if (bestScore < 0.0f || score < bestScore) {
            bestScore = score;
            best = overlap;
            bestAxis = axis;
        }
        return true;
    });
    if (!overlaps) {
        return false;
    }
    Vec3 offset = moving.center - fixed.center;
    // An axis has no preferred sign, so it is turned to point from the fixed box towards the
    // moving one.
    pushDirection = Vec3::Dot(offset, bestAxis) < 0.0f ? -bestAxis : bestAxis;
    depth = best;
    return true;
}

bool RaycastBox(const Ray& ray, const OrientedBox& box, float maxDistance, float& distance, Vec3& normal) {
    // With a unit direction the slab parameters below are world distances, whatever length the
    // caller's direction had; rotating into the box's frame does not change them.
    Vec3 direction = ray.direction.Normalized();
    if (direction == Vec3::Zero()) {
        return false;
    }
    Quat toLocal = box.rotation.Inverse();
    Vec3 origin = toLocal * (ray.origin - box.center);
    Vec3 localDirection = toLocal * direction;

    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        float o = Component(origin, axis);
        float d = Component(localDirection, axis);
        float half = Component(box.halfExtents, axis);
        if (std::fabs(d) < 1e-12f) {
            if (o < -half || o > half) {
                return false;
            }
            continue;
        }
        // With half 1, an origin at -3 heading +1 enters at 2 and leaves at 4 through the negative
        // face first. From 3 heading -1 the two come out as 4 and 2, so they are swapped and the
        // sign flips.
        float t1 = (-half - o) / d;
        float t2 = (half - o) / d;
        float sign = -1.0f; // entering through the negative face
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        if (t1 > enter) {
            enter = t1;
            enterAxis = axis;
            enterSign = sign;
        }
        exit = std::min(exit, t2);
        if (enter > exit) {
            return false;
        }
    }
    // The whole box lies behind the origin.
    if (exit < 0.0f) {
        return false;
    }
    // The ray starts in or on the box: the hit is at distance 0, and with no entry face to use,
    // the normal faces back along the ray.
    if (enter <= 0.0f || enterAxis < 0) {
        distance = 0.0f;
        normal = -direction;
        return maxDistance >= 0.0f;
    }
    if (enter > maxDistance) {
        return false;
    }
    Vec3 localNormal{};
    (enterAxis == 0 ? localNormal.x : enterAxis == 1 ? localNormal.y : localNormal.z) = enterSign;
    distance = enter;
    normal = box.rotation * localNormal;
    return true;
}

} // namespace engine
