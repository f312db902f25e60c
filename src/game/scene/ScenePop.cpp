#include "scene/ScenePop.h"

#include "core/Vec.h"

#include "engine/fx/Effects.h"
#include "engine/fx/Motion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace ScenePop {
namespace {

void Grow(engine::GameObject& part) {
    engine::Transform& transform = part.GetTransform();
    // A pop still running ends first, so the size it grows to is the part's own.
    part.GetWorld().Get<engine::TweenManager>().KillTweensOf(part, true);
    const Vec3 rest = transform.LocalScale();
    // Reduced motion grows from most of the part's size, without the overshoot.
    const engine::Motion& motion = part.GetWorld().Get<engine::Motion>();
    transform.SetLocalScale(rest * (1.0f - (1.0f - StartScale) * motion.Amount()));
    engine::Tweens::Scale(transform, rest, Duration)
        .SetEase(motion.Reduced ? engine::Ease::OutQuad : engine::Ease::OutBack);
}

void PopParts(engine::GameObject& node) {
    if (!node.GetComponentInChildren<engine::BoxCollider>(true)) {
        Grow(node);
        return;
    }
    for (const auto& child : node.Children()) {
        PopParts(*child);
    }
}

} // namespace

void PopIn(engine::GameObject& root) {
    if (!engine::Effects::IfDrawn(root.GetWorld())) {
        return;
    }
    PopParts(root);
}

} // namespace ScenePop
