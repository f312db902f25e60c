#include "scene/Billboard.h"

#include "core/Vec.h"
#include "engine/scene/World.h"

void Billboard::OnValidate() {
    if (!_camera) {
        _camera = engine::Camera::Main(GetWorld());
    }
}

void Billboard::Update() {
    if (!_camera) {
        return;
    }
    engine::Transform& transform = GetTransform();
    const Vec3 away = transform.Position() - _camera->GetTransform().Position();
    if (away.SqrMagnitude() == 0.0f || (away == _lastAway && transform.Rotation() == _lastRotation)) {
        return;
    }
    // Looking at the camera and then turning round is one look along the line from the camera.
    transform.SetRotation(Quat::LookRotation(away, Vec3::Up()));
    _lastAway = away;
    _lastRotation = transform.Rotation();
}
