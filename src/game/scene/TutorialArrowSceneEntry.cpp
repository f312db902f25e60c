/*
 * Moves a tutorial marker to a point, sets its arrow object above it with the help of a downward
 * ray, and starts an endless turn and bob. Without an arrow object only the marker moves. Placing
 * it again or disabling it kills the running tween, so two never pull at the same arrow.
 */
#include "scene/TutorialArrowSceneEntry.h"

#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"

void TutorialArrowSceneEntry::Place(Vec3 point) {
    SetPosition(point);
    if (!_arrow) {
        return;
    }
    engine::Transform& arrow = _arrow->GetTransform();
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(GetWorld(), point + Vec3{0.0f, 100.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit)) {
        arrow.SetPosition(point + Vec3{0.0f, hit.point.y + 1.0f, 0.0f});
    } else {
        arrow.SetPosition(point + Vec3{0.0f, 2.0f, 0.0f});
    }

    _sequence.Kill();
    engine::World& world = GetWorld();
    const Vec3 rest = arrow.Position();
    engine::Tween bob = engine::Tweens::Sequence(world);
    // Up one unit and back takes 0.6 s; joined to the 1 s half turn, it leaves the arrow at rest
    // height for the last 0.4 s of each loop.
    bob.Append(engine::Tweens::Move(arrow, rest + Vec3{0.0f, 1.0f, 0.0f}, 0.3f));
    bob.Append(engine::Tweens::Move(arrow, rest, 0.3f));
    const Quat halfTurn = Quat::Euler(arrow.EulerAngles() + Vec3{0.0f, 180.0f, 0.0f});
    _sequence = engine::Tweens::Sequence(world);
    _sequence.Append(engine::Tweens::LocalRotate(arrow, halfTurn, 1.0f));
    _sequence.Join(bob);
    _sequence.SetLoops(-1);
}

void TutorialArrowSceneEntry::OnDisable() {
    TutorialSceneEntry::OnDisable();
    _sequence.Kill();
    _sequence = {};
}
