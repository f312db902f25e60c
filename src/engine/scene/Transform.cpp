/*
 * Stores local values only and derives world values by climbing the parent chain on each call.
 * Setting a world value converts it into the parent's space and goes through the local setter,
 * which notes the move and tells the pose watchers. Watcher counts kept in each ancestor let that
 * telling pass over branches where nothing watches.
 */
#include "engine/scene/Transform.h"

#include "engine/render/DrawItemCache.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

void Transform::NoteMoved() {
    if (DrawItemCache* cache = _owner.GetWorld().DrawItems()) {
        cache->NoteMoved(*this);
    }
}

const Transform* Transform::ParentTransform() const {
    GameObject* parent = _owner.Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 p = _localRotation * Vec3::Scale(local, _localScale) + _localPosition;
    const Transform* parent = ParentTransform();
    return parent ? parent->TransformPoint(p) : p;
}

// Undoes TransformPoint from the root down: first the ancestors, then position, rotation and
// scale. With position 5, scale 2 and no rotation or parent, 3 maps to 11 and back by (11 - 5) /
// 2. An axis of zero scale gives 0 instead of a division by zero.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Transform* parent = ParentTransform();
    Vec3 p = parent ? parent->InverseTransformPoint(world) : world;
    Vec3 unrotated = _localRotation.Inverse() * (p - _localPosition);
    auto safeDiv = [](float a, float b) {
        return b != 0 ? a / b : 0.0f;
    };
    return {safeDiv(unrotated.x, _localScale.x), safeDiv(unrotated.y, _localScale.y),
            safeDiv(unrotated.z, _localScale.z)};
}

Vec3 Transform::Position() const {
    const Transform* parent = ParentTransform();
    return parent ? parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vec3 world) {
    const Transform* parent = ParentTransform();
    SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

Quat Transform::Rotation() const {
    const Transform* parent = ParentTransform();
    return parent ? parent->Rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(Quat world) {
    const Transform* parent = ParentTransform();
    // Normalized so that rounding in the product does not build up in the stored rotation.
    SetLocalRotation(parent ? (parent->Rotation().Inverse() * world).Normalized() : world);
}

void Transform::TellPoseWatchers() {
    // By index: a watcher may add children or behaviours while it is told.
    if (_ownPoseWatchers != 0) {
        const auto& behaviours = _owner.Behaviours();
        for (std::size_t i = 0; i < behaviours.size(); ++i) {
            if (behaviours[i]->_watchesPose) {
                behaviours[i]->OnPoseChanged();
            }
        }
    }
    const auto& children = _owner.Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        // PoseChanged tests the child's own count first, so the descent stops at subtrees without
        // watchers.
        children[i]->GetTransform().PoseChanged();
    }
}

void Transform::AddWatchersBelow(int count) {
    for (Transform* t = this; t; t = const_cast<Transform*>(t->ParentTransform())) {
        t->_poseWatchersBelow += count;
    }
}

// Multiplies the scales axis by axis and ignores rotations, so it is inexact below a rotated child
// of an unevenly scaled parent.
Vec3 Transform::LossyScale() const {
    const Transform* parent = ParentTransform();
    return parent ? Vec3::Scale(parent->LossyScale(), _localScale) : _localScale;
}

void Transform::LookAt(Vec3 worldTarget) {
    Vec3 direction = worldTarget - Position();
    // A target closer than about 1e-5 gives no usable direction, so the rotation stays as it is.
    if (direction.SqrMagnitude() > 1e-10f) {
        SetRotation(Quat::LookRotation(direction));
    }
}

} // namespace engine
