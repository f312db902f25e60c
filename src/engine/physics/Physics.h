#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "engine/physics/Ray.h"

namespace engine {

class BoxCollider;
class ColliderIndex;
class World;

inline constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;

// The closest shape a ray met.
struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0.0f;
    BoxCollider* collider = nullptr;
};

// Queries against the enabled box colliders of one world (the world keeps their index among its
// services). None of them allocates except the OverlapBox form that returns a vector.
class Physics {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // The closest hit along the ray within `maxDistance`; false when nothing is hit.
    static bool Raycast(const World& world, const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        std::uint32_t layerMask = AllLayers);
    static bool Raycast(const World& world, Vec3 origin, Vec3 direction, RaycastHit& hit,
                        float maxDistance = Infinity, std::uint32_t layerMask = AllLayers);

    // Writes up to results.size() colliders that overlap the box into `results` and returns how
    // many it wrote.
    static int OverlapBoxNonAlloc(const World& world, Vec3 center, Vec3 halfExtents,
                                  std::span<BoxCollider*> results, Quat orientation = Quat::Identity(),
                                  std::uint32_t layerMask = AllLayers);
    static std::vector<BoxCollider*> OverlapBox(const World& world, Vec3 center, Vec3 halfExtents,
                                                Quat orientation = Quat::Identity(),
                                                std::uint32_t layerMask = AllLayers);

    // The enabled colliders of the world, in the order they were enabled.
    static std::span<BoxCollider* const> Colliders(const World& world);
    // The world's index of its enabled colliders; nullptr before the first was enabled.
    static ColliderIndex* Index(const World& world);

private:
    friend class BoxCollider;
    static void Register(World& world, BoxCollider& collider);
    static void Unregister(World& world, BoxCollider& collider);
    static void Moved(World& world, BoxCollider& collider);
};

} // namespace engine
