#include "engine/physics/CharacterBody.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/ColliderIndex.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Moves are cut into steps no longer than this share of the radius, so a fast body does not pass
// through a thin obstacle within one frame.
constexpr float StepShareOfRadius = 0.5f;
constexpr int MaxSteps = 16;
constexpr int ResolvePasses = 4;
// Left between the body and what it touches, so that a wall it slid along does not count as entered.
constexpr float Skin = 1e-4f;
// A push whose horizontal part is smaller than this is a floor or ceiling, not a wall.
constexpr float MinWallShare = 0.3f;
// A push out of an obstacle that points up at least this much leaves it through its top.
constexpr float MinFloorShare = 0.7f;

bool IsOwnCollider(const BoxCollider& collider, const GameObject& body) {
    for (const GameObject* o = &collider.GetGameObject(); o; o = o->Parent()) {
        if (o == &body) {
            return true;
        }
    }
    return false;
}

bool BoundsOverlap(Vec3 aMin, Vec3 aMax, Vec3 bMin, Vec3 bMax) {
    return aMin.x <= bMax.x && bMin.x <= aMax.x && aMin.y <= bMax.y && bMin.y <= aMax.y && aMin.z <= bMax.z &&
           bMin.z <= aMax.z;
}

// Whether the body is inside `box` with the shortest way out through its top.
bool IsBuriedIn(const OrientedBox& body, const OrientedBox& box) {
    Vec3 direction;
    float depth;
    return BoxPenetration(body, box, direction, depth) && direction.y >= MinFloorShare;
}

// Calls `touch(collider, box)` for every obstacle that overlaps `body`.
template <typename Touch>
void ForEachObstacle(const CharacterBody& self, const OrientedBox& body, Touch&& touch) {
    ColliderIndex* index = Physics::Index(self.GetWorld());
    if (!index) {
        return;
    }
    const GameObject& own = self.GetGameObject();
    Vec3 bodyMin, bodyMax;
    body.AxisAlignedBounds(bodyMin, bodyMax);
    index->ForEachNear(bodyMin, bodyMax, [&](BoxCollider& collider) {
        if ((collider.LayerBit() & self.LayerMask) != 0 &&
            BoundsOverlap(bodyMin, bodyMax, collider.IndexedMin(), collider.IndexedMax()) &&
            !IsOwnCollider(collider, own) && BoxesOverlap(body, collider.IndexedBox())) {
            touch(collider, collider.IndexedBox());
        }
        return true;
    });
}

} // namespace

OrientedBox CharacterBody::WorldBox() const {
    return OrientedBox{GetTransform().Position() + Center, {Radius, Height * 0.5f, Radius}, Quat::Identity()};
}

void CharacterBody::SimpleMove(Vec3 velocity) {
    const float dt = GetWorld().Time().deltaTime;
    if (dt <= 0.0f) {
        return;
    }
    // A grounded body still presses down by one frame of gravity, which keeps it grounded on a floor
    // and lets it fall at once from a ledge.
    _fallSpeed = _grounded ? Gravity * dt : _fallSpeed + Gravity * dt;
    Vec3 before = GetTransform().Position();
    Move({velocity.x * dt, -_fallSpeed * dt, velocity.z * dt});
    _velocity = (GetTransform().Position() - before) / dt;
    if (_grounded) {
        _fallSpeed = 0.0f;
    }
}

void CharacterBody::Move(Vec3 displacement) {
    _hitSide = false;
    Vec3 horizontal{displacement.x, 0.0f, displacement.z};
    float length = horizontal.Magnitude();
    // Capped while still a float: a displacement past the int range (a damaged save's speed, say)
    // or not finite at all has no step count as an int.
    const float wanted = std::ceil(length / std::max(Radius * StepShareOfRadius, 1e-3f));
    const int steps = wanted >= MaxSteps ? MaxSteps : (wanted >= 1.0f ? static_cast<int>(wanted) : 1);
    for (int i = 0; i < steps; ++i) {
        MoveHorizontally(horizontal / static_cast<float>(steps));
    }
    MoveVertically(displacement.y);
}

void CharacterBody::MoveHorizontally(Vec3 delta) {
    Transform& transform = GetTransform();
    transform.SetPosition(transform.Position() + delta);
    for (int pass = 0; pass < ResolvePasses; ++pass) {
        // The lowest StepOffset of the body passes over low ledges and the floor it stands on.
        OrientedBox body = WorldBox();
        body.center.y += StepOffset * 0.5f;
        body.halfExtents.y = std::max(body.halfExtents.y - StepOffset * 0.5f, 1e-3f);
        Vec3 push{};
        ForEachObstacle(*this, body, [&](BoxCollider&, const OrientedBox& box) {
            Vec3 direction;
            float depth;
            if (!BoxPenetration(body, box, direction, depth)) {
                return;
            }
            Vec3 flat{direction.x, 0.0f, direction.z};
            float share = flat.Magnitude();
            if (share < MinWallShare) {
                return;
            }
            Vec3 out = flat / share * ((depth + Skin) / share);
            if (out.SqrMagnitude() > push.SqrMagnitude()) {
                push = out;
            }
        });
        if (push == Vec3::Zero()) {
            return;
        }
        _hitSide = true;
        transform.SetPosition(transform.Position() + push);
    }
}

void CharacterBody::MoveVertically(float delta) {
    Transform& transform = GetTransform();
    const OrientedBox start = WorldBox();
    const float startBottom = start.center.y - start.halfExtents.y;
    const float startTop = start.center.y + start.halfExtents.y;
    transform.SetPosition(transform.Position() + Vec3{0.0f, delta, 0.0f});
    const float bottom = startBottom + delta;
    const float top = startTop + delta;

    // Everything between where the body was and where it is now, so a fast fall cannot pass
    // through a thin floor within one frame.
    OrientedBox swept = start;
    const float low = std::min(startBottom, bottom);
    const float high = std::max(startTop, top);
    swept.center.y = (low + high) * 0.5f;
    swept.halfExtents.y = (high - low) * 0.5f;

    bool landed = false;
    bool bumped = false;
    float correction = 0.0f;
    const OrientedBox moved = WorldBox();
    ForEachObstacle(*this, swept, [&](BoxCollider& collider, const OrientedBox& box) {
        const Vec3 min = collider.IndexedMin();
        const Vec3 max = collider.IndexedMax();
        if (delta <= 0.0f && max.y <= startBottom + StepOffset + Skin && max.y >= bottom) {
            // Came down onto it (or stepped onto a low ledge): stand on its top.
            correction = std::max(correction, max.y - bottom);
            landed = true;
        } else if (delta > 0.0f && min.y >= startTop - Skin && min.y <= top) {
            correction = std::min(correction, min.y - top);
            bumped = true;
        } else if (IsBuriedIn(moved, box)) {
            // Placed inside a floor (a floor that appeared around it, or a teleport): climb out on top.
            correction = std::max(correction, max.y - bottom);
            landed = true;
        }
    });
    _grounded = landed;
    if (bumped) {
        _fallSpeed = 0.0f;
    }
    if (correction != 0.0f) {
        transform.SetPosition(transform.Position() + Vec3{0.0f, correction, 0.0f});
    }
}

} // namespace engine
