/*
 * Keeps a box shape registered with physics from enable to disable or destruction, and reports
 * pose, centre and size changes in between as moves. The stored world pointer doubles as the
 * registered flag, so a repeated enable or disable does nothing.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"

namespace engine {

BoxCollider::BoxCollider(const BoxCollider& other)
    : Behaviour(other), _center(other._center), _size(other._size), _layer(other._layer) {}

BoxCollider::~BoxCollider() {
    if (_registeredIn) {
        Physics::Unregister(*_registeredIn, *this);
    }
}

void BoxCollider::SetCenter(Vec3 center) {
    _center = center;
    OnPoseChanged();
}

void BoxCollider::SetSize(Vec3 size) {
    _size = size;
    OnPoseChanged();
}

void BoxCollider::OnEnable() {
    if (!_registeredIn) {
        _registeredIn = &GetWorld();
        Physics::Register(*_registeredIn, *this);
        WatchPose(true);
    }
}

void BoxCollider::OnDisable() {
    if (_registeredIn) {
        WatchPose(false);
        Physics::Unregister(*_registeredIn, *this);
        // Cleared so that the destructor does not unregister a second time.
        _registeredIn = nullptr;
    }
}

void BoxCollider::OnPoseChanged() {
    if (_registeredIn) {
        Physics::Moved(*_registeredIn, *this);
    }
}

OrientedBox BoxCollider::WorldBox() const {
    const Transform& transform = GetTransform();
    // Halved because OrientedBox stores half extents: size 2 under scale -3 gives -3, which
    // becomes 3 below.
    Vec3 scaled = Vec3::Scale(_size, transform.LossyScale()) * 0.5f;
    return OrientedBox{transform.TransformPoint(_center),
                       {std::fabs(scaled.x), std::fabs(scaled.y), std::fabs(scaled.z)},
                       transform.Rotation()};
}

} // namespace engine
