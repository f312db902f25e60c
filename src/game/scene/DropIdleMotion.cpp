/*
 * Each drawn frame turns the object's direct children and counts time towards the next sparkle.
 * While nothing is drawn it returns early, so the sparkle timer stands still too.
 */
#include "scene/DropIdleMotion.h"

#include "engine/fx/Effects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "scene/SceneEffects.h"

void DropIdleMotion::LateUpdate() {
    engine::World& world = GetWorld();
    if (!engine::Effects::IfDrawn(_effects.Find(world))) {
        return;
    }
    const float deltaTime = world.Time().deltaTime;
    if (SpinSpeed != 0.0f) {
        const Quat turn = Quat::AngleAxis(SpinSpeed * deltaTime, Vec3::Up());
        for (const auto& child : GetGameObject().Children()) {
            engine::Transform& transform = child->GetTransform();
            // Multiplying from the left turns a tilted child about its parent's vertical axis, not
            // its own; normalizing stops rounding errors from building up.
            transform.SetLocalRotation((turn * transform.LocalRotation()).Normalized());
        }
    }
    if (SparkleInterval > 0.0f) {
        _sinceSparkle += deltaTime;
        if (_sinceSparkle >= SparkleInterval) {
            // Starting from zero drops any excess, so a long frame gives one sparkle, not a burst.
            _sinceSparkle = 0.0f;
            SceneEffects::Sparkle(world, GetTransform().Position() + Vec3{0.0f, 0.3f, 0.0f}, 1);
        }
    }
}
