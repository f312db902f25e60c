#pragma once

#include <algorithm>

#include "core/Vec.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Camera;
class Transform;
} // namespace engine

// The scene's camera rig (found by the tag "VirtualCamera"). It heads smoothly for a target
// position and rotation after all other per-frame work; the game keeps the target at a fixed offset
// from the avatar, can free the camera for a while to look at a point, and sways it about the
// vertical axis. The rig's own object is what moves; the engine camera renders from it.
class VirtualCameraController : public engine::Behaviour {
public:
    static constexpr float DefaultLerpSpeed = 50.0f;

    VirtualCameraController() = default;
    VirtualCameraController(const VirtualCameraController& other);

    // Editor-set: the camera that renders the scene, and the speed of the smoothing.
    engine::Camera* GetCamera() const { return _camera; }
    void SetCamera(engine::Camera* camera) { _camera = camera; }
    float LerpSpeed() const { return _lerpSpeed; }
    void SetLerpSpeed(float speed) { _lerpSpeed = speed; }

    // The camera's place relative to the avatar, measured when the avatar is spawned.
    Vec3 InitialOffset{};
    Vec3 TargetPosition{};
    // The orientation the camera heads for, before the tilt.
    Quat TargetRotation{};
    // Euler angles in degrees; only the turn about the vertical axis is ever set.
    Vec3 TargetTilt{};
    // While true the avatar does not steer the camera and buildings do not work.
    bool IsFree = false;

    Vec3 Position() const;
    void SetPosition(Vec3 position);
    Quat Rotation() const;
    void SetRotation(Quat rotation);
    // Whether the camera renders a depth texture; false without a camera.
    bool IsDepthBufferEnabled() const;
    void SetIsDepthBufferEnabled(bool enabled);

    // The game context advances the rig with the game time every frame, before its own work.
    void Tick(float tick) { _lastTick = tick; }
    float LastTick() const { return _lastTick; }

    // The targets become the pivot's world position and rotation; without animation the camera
    // also jumps there at once.
    void ApplyPivot(const engine::Transform& pivot, bool animated = true);
    // Frees the camera and heads for `point` plus the offset; following resumes after `duration`
    // seconds of game time. Overlapping focuses each end their own: the first to end resumes.
    // A focus asked for while a moment worth watching plays waits for it to end (see HoldFocusUntil).
    void FocusOnPoint(Vec3 point, float duration);
    // Something the player should see where the camera looks now plays until game time `tick` (a
    // tree falling): a focus asked for until then starts only then, and keeps its whole duration.
    void HoldFocusUntil(float tick) { _focusHeldUntil = std::max(_focusHeldUntil, tick); }
    float FocusHeldUntil() const { return _focusHeldUntil; }

    // Developer commands: the frame as a PNG in the screenshot folder, with or without the panels.
    void MakeScreenshot();
    void MakeScreenshotNoGUI();

protected:
    // Without an editor-set camera the rig renders through the camera on its own object or below.
    void Awake() override;
    // The smoothing, after every other per-frame update.
    void LateUpdate() override;
    // A switched-off rig drops its routines, so a focus that was running ends here.
    void OnDisable() override { IsFree = false; }
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Routine Focus(Vec3 point, float duration);
    engine::Routine Screenshot(bool hideInterface);

    engine::Camera* _camera = nullptr;
    float _lerpSpeed = DefaultLerpSpeed;
    float _lastTick = 0.0f;
    float _focusHeldUntil = 0.0f;
};
