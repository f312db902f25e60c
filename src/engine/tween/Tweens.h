/*
 * Forwards each call to the manager of the world that owns the target, so tweens always run in
 * their target's own world. Nothing is stored here, and the handles returned are the manager's
 * own.
 */
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// Starting tweens on a node without naming its world's manager.
namespace Tweens {

// Looked up anew on each call, through the transform's owner and its world.
inline TweenManager& ManagerOf(Transform& target) {
    return target.Owner().GetWorld().Get<TweenManager>();
}

// Both optional arguments are passed on explicitly, so these defaults apply rather than the
// manager's; keep the two sets equal.
inline Tween PunchScale(Transform& target, Vec3 punch, float duration, int vibrato = 10,
                        float elasticity = 1.0f) {
    return ManagerOf(target).PunchScale(target, punch, duration, vibrato, elasticity);
}
inline Tween Jump(Transform& target, Vec3 end, float height, int jumps, float duration) {
    return ManagerOf(target).Jump(target, end, height, jumps, duration);
}
inline Tween Move(Transform& target, Vec3 end, float duration) {
    return ManagerOf(target).Move(target, end, duration);
}
inline Tween LocalMove(Transform& target, Vec3 end, float duration) {
    return ManagerOf(target).LocalMove(target, end, duration);
}
inline Tween Rotate(Transform& target, Quat end, float duration) {
    return ManagerOf(target).Rotate(target, end, duration);
}
inline Tween LocalRotate(Transform& target, Quat end, float duration) {
    return ManagerOf(target).LocalRotate(target, end, duration);
}
inline Tween Scale(Transform& target, Vec3 end, float duration) {
    return ManagerOf(target).Scale(target, end, duration);
}
// A sequence has no target to find a world through, so the caller names one.
inline Tween Sequence(World& world) {
    return world.Get<TweenManager>().CreateSequence();
}

} // namespace Tweens
} // namespace engine
