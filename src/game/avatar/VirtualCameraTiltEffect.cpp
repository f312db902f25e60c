/*
 * Chooses a tilt from time to time and eases the camera's TargetTilt towards it every frame. The
 * controller's LateUpdate then turns the rig by that angle, so this class never rotates anything
 * itself.
 */
#include "avatar/VirtualCameraTiltEffect.h"

#include <algorithm>
#include <limits>

#include "avatar/VirtualCameraController.h"
#include "engine/fx/Motion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

// Only the settings are copied; the copy begins untilted with its own random sequence and timer.
VirtualCameraTiltEffect::VirtualCameraTiltEffect(const VirtualCameraTiltEffect& other)
    : Behaviour(other), _virtualCamera(other._virtualCamera), _power(other._power), _speed(other._speed),
      _sleepTimeout(other._sleepTimeout) {}

void VirtualCameraTiltEffect::RemapReferences(const engine::CloneMap& map) {
    _virtualCamera = map.Map(_virtualCamera);
}

void VirtualCameraTiltEffect::Awake() {
    if (_virtualCamera == nullptr) {
        _virtualCamera = GetGameObject().GetComponent<VirtualCameraController>();
    }
}

float VirtualCameraTiltEffect::NextTilt() {
    // Both ends of the range can come up.
    double unit = static_cast<double>(_random.NextUInt32()) / std::numeric_limits<std::uint32_t>::max();
    // With power 2, a unit of 0 gives -2, 0.5 gives 0 and 1 gives 2.
    return static_cast<float>(-_power + 2.0 * _power * unit);
}

void VirtualCameraTiltEffect::Update() {
    if (_virtualCamera == nullptr) {
        return;
    }
    const engine::GameTime& time = GetWorld().Time();
    if (GetWorld().Get<engine::Motion>().Reduced) {
        // The camera settles straight and stays; the sway picks up again where it left off.
        _currentTilt = 0.0f;
    } else if (time.time > _activationTime + _sleepTimeout) {
        // A negative tilt may be followed directly by another random one. The timer starts at
        // minus infinity, so the first unreduced update already picks a tilt.
        _currentTilt = _currentTilt > 0.0f ? 0.0f : NextTilt();
        _activationTime = time.time;
    }
    float y = _virtualCamera->TargetTilt.y;
    float step = std::clamp(_speed * time.deltaTime, 0.0f, 1.0f);
    // At speed 1 a 0.02 s frame covers 2% of what remains.
    _virtualCamera->TargetTilt = Vec3{0.0f, y + (_currentTilt - y) * step, 0.0f};
}
