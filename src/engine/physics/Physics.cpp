/*
 * Answers ray and box queries against one world's colliders. BoxCollider, a friend, enters,
 * removes and marks colliders through the private calls, and the queries read the same
 * ColliderIndex. Each query turns its shape into an axis-aligned region, lets the index visit the
 * colliders near it, and runs the layer test before any exact geometry. A world without an index
 * yields no hits.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/ColliderIndex.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

bool BoundsApart(Vec3 aMin, Vec3 aMax, Vec3 bMin, Vec3 bMax) {
    // The comparisons are strict, so boxes that only touch go on to BoxesOverlap, which counts
    // touching as overlap.
    return aMin.x > bMax.x || bMin.x > aMax.x || aMin.y > bMax.y || bMin.y > aMax.y || aMin.z > bMax.z ||
           bMin.z > aMax.z;
}

// The index holds only colliders that are enabled on active objects (they join on enable and
// leave on disable), so the layer is all that is left to check.
bool Selected(const BoxCollider& collider, std::uint32_t layerMask) {
    return (collider.LayerBit() & layerMask) != 0;
}

} // namespace

ColliderIndex* Physics::Index(const World& world) {
    return world.Find<ColliderIndex>();
}

void Physics::Register(World& world, BoxCollider& collider) {
    // Get, where the other calls use Find: registering is what gives a world its index, while
    // removing or querying does without one.
    world.Get<ColliderIndex>().Add(collider);
}

void Physics::Unregister(World& world, BoxCollider& collider) {
    if (auto* index = world.Find<ColliderIndex>()) {
        index->Remove(collider);
    }
}

void Physics::Moved(World& world, BoxCollider& collider) {
    if (auto* index = world.Find<ColliderIndex>()) {
        index->MarkMoved(collider);
    }
}

std::span<BoxCollider* const> Physics::Colliders(const World& world) {
    auto* index = Index(world);
    return index ? index->Ordered() : std::span<BoxCollider* const>();
}

bool Physics::Raycast(const World& world, const Ray& ray, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask) {
    ColliderIndex* index = Index(world);
    const Vec3 direction = ray.direction.Normalized();
    Vec3 regionMin, regionMax;
    // A zero direction has no unit form to walk along, so it counts as a miss.
    if (!index || direction == Vec3::Zero() ||
        !index->RayRegion(ray.origin, direction, maxDistance, regionMin, regionMax)) {
        return false;
    }
    bool found = false;
    index->ForEachNear(regionMin, regionMax, [&](BoxCollider& collider) {
        if (!Selected(collider, layerMask)) {
            // True keeps the walk going, and false ends it as in OverlapBoxNonAlloc.
            return true;
        }
        float distance = 0.0f;
        Vec3 normal{};
        // Colliders need not come nearest first, so each one is tested and the smallest distance
        // kept. With hits at 5, 3 and 3 the second stays, since a tie does not replace it.
        if (RaycastBox(ray, collider.IndexedBox(), maxDistance, distance, normal) &&
            (!found || distance < hit.distance)) {
            found = true;
            hit.distance = distance;
            hit.normal = normal;
            hit.collider = &collider;
        }
        return true;
    });
    if (found) {
        // The distance runs along the unit direction: a ray direction of (0, 0, 2) and a distance
        // of 3 give origin + (0, 0, 3). On a miss `hit` keeps what the caller had in it.
        hit.point = ray.origin + direction * hit.distance;
    }
    return found;
}

bool Physics::Raycast(const World& world, Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask) {
    return Raycast(world, Ray{origin, direction}, hit, maxDistance, layerMask);
}

int Physics::OverlapBoxNonAlloc(const World& world, Vec3 center, Vec3 halfExtents,
                                std::span<BoxCollider*> results, Quat orientation, std::uint32_t layerMask) {
    ColliderIndex* index = Index(world);
    if (!index || results.empty()) {
        return 0;
    }
    const OrientedBox query{center, halfExtents, orientation};
    Vec3 queryMin, queryMax;
    query.AxisAlignedBounds(queryMin, queryMax);
    std::size_t count = 0;
    index->ForEachNear(queryMin, queryMax, [&](BoxCollider& collider) {
        // The cheap bounds test comes before the separating axes.
        if (Selected(collider, layerMask) &&
            !BoundsApart(collider.IndexedMin(), collider.IndexedMax(), queryMin, queryMax) &&
            BoxesOverlap(query, collider.IndexedBox())) {
            results[count++] = &collider;
        }
        // Stops once the span is full. The write above relies on this and on the early return for
        // an empty span.
        return count < results.size();
    });
    return static_cast<int>(count);
}

std::vector<BoxCollider*> Physics::OverlapBox(const World& world, Vec3 center, Vec3 halfExtents,
                                              Quat orientation, std::uint32_t layerMask) {
    // Room for every enabled collider, so the span cannot cut the result short; the resize then
    // trims it to the count.
    std::vector<BoxCollider*> results(Colliders(world).size());
    results.resize(static_cast<std::size_t>(
        OverlapBoxNonAlloc(world, center, halfExtents, results, orientation, layerMask)));
    return results;
}

} // namespace engine
