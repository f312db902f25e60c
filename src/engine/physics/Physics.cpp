#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// The enabled colliders of one world, kept as the world's service.
struct EnabledColliders {
    std::vector<BoxCollider*> colliders;
};

// Most colliders of a world are far from a query: their axis-aligned bounds rule them out before
// the exact test.
bool BoundsApart(const OrientedBox& a, Vec3 bMin, Vec3 bMax) {
    Vec3 aMin, aMax;
    a.AxisAlignedBounds(aMin, aMax);
    return aMin.x > bMax.x || bMin.x > aMax.x || aMin.y > bMax.y || bMin.y > aMax.y || aMin.z > bMax.z ||
           bMin.z > aMax.z;
}

// The registry holds only colliders that are enabled on active objects (they join on enable and
// leave on disable), so the layer is all that is left to check.
bool Selected(const BoxCollider& collider, std::uint32_t layerMask) {
    return (collider.LayerBit() & layerMask) != 0;
}

} // namespace

void Physics::Register(World& world, BoxCollider& collider) {
    world.Get<EnabledColliders>().colliders.push_back(&collider);
}

void Physics::Unregister(World& world, BoxCollider& collider) {
    if (auto* enabled = world.Find<EnabledColliders>()) {
        std::erase(enabled->colliders, &collider);
    }
}

std::span<BoxCollider* const> Physics::Colliders(const World& world) {
    const auto* enabled = world.Find<EnabledColliders>();
    return enabled ? std::span<BoxCollider* const>(enabled->colliders) : std::span<BoxCollider* const>();
}

bool Physics::Raycast(const World& world, const Ray& ray, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask) {
    bool found = false;
    for (BoxCollider* collider : Colliders(world)) {
        if (!Selected(*collider, layerMask)) {
            continue;
        }
        float distance = 0.0f;
        Vec3 normal{};
        if (RaycastBox(ray, collider->WorldBox(), maxDistance, distance, normal) &&
            (!found || distance < hit.distance)) {
            found = true;
            hit.distance = distance;
            hit.normal = normal;
            hit.collider = collider;
        }
    }
    if (found) {
        hit.point = ray.origin + ray.direction.Normalized() * hit.distance;
    }
    return found;
}

bool Physics::Raycast(const World& world, Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask) {
    return Raycast(world, Ray{origin, direction}, hit, maxDistance, layerMask);
}

int Physics::OverlapBoxNonAlloc(const World& world, Vec3 center, Vec3 halfExtents,
                                std::span<BoxCollider*> results, Quat orientation, std::uint32_t layerMask) {
    const OrientedBox query{center, halfExtents, orientation};
    Vec3 queryMin, queryMax;
    query.AxisAlignedBounds(queryMin, queryMax);
    std::size_t count = 0;
    for (BoxCollider* collider : Colliders(world)) {
        if (count == results.size()) {
            break;
        }
        if (!Selected(*collider, layerMask)) {
            continue;
        }
        const OrientedBox box = collider->WorldBox();
        if (!BoundsApart(box, queryMin, queryMax) && BoxesOverlap(query, box)) {
            results[count++] = collider;
        }
    }
    return static_cast<int>(count);
}

std::vector<BoxCollider*> Physics::OverlapBox(const World& world, Vec3 center, Vec3 halfExtents,
                                              Quat orientation, std::uint32_t layerMask) {
    std::vector<BoxCollider*> results(Colliders(world).size());
    results.resize(static_cast<std::size_t>(
        OverlapBoxNonAlloc(world, center, halfExtents, results, orientation, layerMask)));
    return results;
}

} // namespace engine
