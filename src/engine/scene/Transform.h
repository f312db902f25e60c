#pragma once

#include "engine/math/Vector.h"

namespace engine {

class GameObject;

// Position, rotation and scale of a scene object relative to its parent; world values are
// derived through the parent chain on every read, so moving a parent moves its children.
// Behaviours that keep something made from the world pose (a collider's world box) watch it and
// are told whenever it changes, here or in an ancestor.
class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(owner) {}

    Vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 p) {
        _localPosition = p;
        Moved();
        PoseChanged();
    }
    Quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quat r) {
        _localRotation = r;
        Moved();
        PoseChanged();
    }
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vec3 s) {
        _localScale = s;
        Moved();
        PoseChanged();
    }
    Vec3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Quat Rotation() const;
    void SetRotation(Quat world);
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    Vec3 LossyScale() const;

    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    Vec3 Right() const { return Rotation() * Vec3::Right(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }

    // Point and direction conversions between this object's local space and the world.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }

    void LookAt(Vec3 worldTarget);
    void Translate(Vec3 worldDelta) { SetPosition(Position() + worldDelta); }

    GameObject& Owner() const { return _owner; }
    const Transform* ParentTransform() const;

    // Tells the world's draw-item cache, when there is one, that this object and everything under
    // it stand elsewhere now (once until the cache has looked).
    void Moved() {
        if (_movedSlot < 0) {
            NoteMoved();
        }
    }
    // Whether a move waits for the draw-item cache to take it in (never without a cache).
    bool HasPendingMove() const { return _movedSlot >= 0; }

private:
    friend class Behaviour;
    friend class DrawItemCache;
    friend class GameObject;
    void NoteMoved();

    // Costs one test where nothing below watches, which is almost everywhere.
    void PoseChanged() {
        if (_poseWatchersBelow != 0) {
            TellPoseWatchers();
        }
    }
    void TellPoseWatchers();
    // Counts `count` more watchers (fewer when negative) here and in every ancestor.
    void AddWatchersBelow(int count);

    GameObject& _owner;
    // Where the draw-item cache noted the move; -1 while it has not.
    int _movedSlot = -1;
    int _ownPoseWatchers = 0;
    // Watchers here and in every descendant.
    int _poseWatchersBelow = 0;
    Vec3 _localPosition{};
    Quat _localRotation{};
    Vec3 _localScale{1, 1, 1};
};

} // namespace engine
