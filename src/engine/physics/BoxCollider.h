#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/physics/OrientedBox.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// A box-shaped collision shape on a scene object. Its centre and size are in the object's own
// space, so the world box follows the object's position, rotation and scale. The behaviour's
// enabled flag is the shape's enable flag: a disabled shape, or one on an inactive object, is seen
// by no query.
class BoxCollider : public Behaviour {
public:
    BoxCollider() = default;
    BoxCollider(Vec3 center, Vec3 size) : _center(center), _size(size) {}
    // A copy (a cloned template) takes the shape, not the registration of the original.
    BoxCollider(const BoxCollider& other);
    ~BoxCollider() override;

    Vec3 Center() const { return _center; }
    void SetCenter(Vec3 center);
    Vec3 Size() const { return _size; }
    void SetSize(Vec3 size);
    // One of 32 layers; queries filter by a mask of layers.
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    std::uint32_t LayerBit() const { return 1u << static_cast<unsigned>(_layer & 31); }

    // The shape in world space (the scale's sign is dropped: a mirrored box is the same box).
    OrientedBox WorldBox() const;
    // The same, as the world's collider index last made it (queries read these), and its
    // axis-aligned bounds.
    const OrientedBox& IndexedBox() const { return _indexed.box; }
    Vec3 IndexedMin() const { return _indexed.min; }
    Vec3 IndexedMax() const { return _indexed.max; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnPoseChanged() override;

private:
    friend class ColliderIndex;

    // What the world's collider index keeps of this collider while it is enabled.
    struct Indexed {
        OrientedBox box;
        Vec3 min;
        Vec3 max;
        std::uint64_t order = 0;
        std::size_t slot = 0;
        int cellX0 = 0, cellZ0 = 0, cellX1 = -1, cellZ1 = -1;
        bool filed = false;
        bool wide = false;
        // Its place in the index's list of moved colliders, or -1.
        int movedSlot = -1;
        unsigned stamp = 0;
    };

    Vec3 _center{};
    Vec3 _size{1, 1, 1};
    int _layer = 0;
    World* _registeredIn = nullptr;
    Indexed _indexed;
};

} // namespace engine
