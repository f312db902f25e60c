/*
 * Moves the rig towards a target pose that other code writes. FollowCameraByPlayerCommand sets the
 * target position each time it runs, unless a focus has set IsFree and put its own target there;
 * LateUpdate then closes the gap. Focuses and screenshots are routines, so they spread over
 * several frames and share this object's state with the per-frame work.
 */
#include "avatar/VirtualCameraController.h"

#include <algorithm>

#include "avatar/ScreenshotFiles.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

// The copy starts unfocused: IsFree is false, and the last tick and the focus hold go back to
// zero.
VirtualCameraController::VirtualCameraController(const VirtualCameraController& other)
    : Behaviour(other), InitialOffset(other.InitialOffset), TargetPosition(other.TargetPosition),
      TargetRotation(other.TargetRotation), TargetTilt(other.TargetTilt), IsFree(false),
      _camera(other._camera), _lerpSpeed(other._lerpSpeed) {}

void VirtualCameraController::Awake() {
    if (_camera == nullptr) {
        _camera = GetGameObject().GetComponentInChildren<engine::Camera>(true);
    }
}

void VirtualCameraController::RemapReferences(const engine::CloneMap& map) {
    // After cloning, the copied pointer still names the original's camera until it is mapped.
    _camera = map.Map(_camera);
}

Vec3 VirtualCameraController::Position() const {
    return GetTransform().Position();
}
void VirtualCameraController::SetPosition(Vec3 position) {
    GetTransform().SetPosition(position);
}
Quat VirtualCameraController::Rotation() const {
    return GetTransform().Rotation();
}
void VirtualCameraController::SetRotation(Quat rotation) {
    GetTransform().SetRotation(rotation);
}

bool VirtualCameraController::IsDepthBufferEnabled() const {
    return _camera != nullptr && _camera->DepthMode == engine::DepthTextureMode::Depth;
}

void VirtualCameraController::SetIsDepthBufferEnabled(bool enabled) {
    if (_camera != nullptr) {
        _camera->DepthMode = enabled ? engine::DepthTextureMode::Depth : engine::DepthTextureMode::None;
    }
}

// The targets are written in both cases, otherwise LateUpdate would drag a camera that jumped back
// to its old target.
void VirtualCameraController::ApplyPivot(const engine::Transform& pivot, bool animated) {
    TargetPosition = pivot.Position();
    TargetRotation = pivot.Rotation();
    if (!animated) {
        SetPosition(TargetPosition);
        SetRotation(TargetRotation);
    }
}

void VirtualCameraController::LateUpdate() {
    const engine::GameTime& time = GetWorld().Time();
    // The position follows the fixed physics step, so the default speed lands on the target in one
    // frame whatever the frame rate.
    float positionStep = std::clamp(_lerpSpeed * time.fixedDeltaTime, 0.0f, 1.0f);
    Vec3 position = Position();
    SetPosition(position + (TargetPosition - position) * positionStep);

    // Turning uses the frame time, unlike the position: at speed 50 a 0.01 s frame covers half the
    // remaining angle, and from 0.02 s on the clamp makes it land without overshooting.
    float rotationStep = std::clamp(_lerpSpeed * time.deltaTime, 0.0f, 1.0f);
    // The tilt is added to a temporary goal, so it never builds up in TargetRotation.
    Quat goal = TargetRotation * Quat::Euler(TargetTilt);
    SetRotation(Quat::Slerp(Rotation(), goal, rotationStep));
}

void VirtualCameraController::FocusOnPoint(Vec3 point, float duration) {
    StartRoutine(Focus(point, duration));
}

engine::Routine VirtualCameraController::Focus(Vec3 point, float duration) {
    // The hold is read again each frame, so one extended during the wait delays this focus
    // further.
    while (GetWorld().Time().time < _focusHeldUntil) {
        co_await engine::NextFrame{};
    }
    // Set before the target, since the follow command would otherwise overwrite the focus point.
    IsFree = true;
    TargetPosition = point + InitialOffset;
    co_await engine::WaitForSeconds{duration};
    // The target needs no restoring: the follow command writes it again on its next run.
    IsFree = false;
}

void VirtualCameraController::MakeScreenshot() {
    StartRoutine(Screenshot(false));
}

void VirtualCameraController::MakeScreenshotNoGUI() {
    StartRoutine(Screenshot(true));
}

engine::Routine VirtualCameraController::Screenshot(bool hideInterface) {
    // The panels are drawn by the scene's canvas; its object is switched off for the captured frame.
    engine::ui::Canvas* canvas = hideInterface ? GetWorld().FindObjectOfType<engine::ui::Canvas>() : nullptr;
    // Stays null when the panels are to be kept or there is no canvas; both waits below happen all
    // the same.
    engine::GameObject* panels = canvas != nullptr ? &canvas->GetGameObject() : nullptr;
    if (panels != nullptr) {
        panels->SetActive(false);
    }
    co_await engine::EndOfFrame{};
    WriteNextScreenshot(GetWorld());
    co_await engine::EndOfFrame{};
    if (panels != nullptr) {
        panels->SetActive(true);
    }
}
