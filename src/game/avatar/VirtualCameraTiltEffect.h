#pragma once

#include <limits>

#include "core/Random.h"
#include "engine/scene/Behaviour.h"

class VirtualCameraController;

// A gentle random sway of the camera about the vertical axis: every few seconds a new tilt within
// ±power degrees, a positive tilt always followed by a rest at 0, eased in at `speed`. With reduced
// motion the camera eases back to no tilt and holds there.
class VirtualCameraTiltEffect : public engine::Behaviour {
public:
    VirtualCameraTiltEffect() = default;
    VirtualCameraTiltEffect(const VirtualCameraTiltEffect& other);

    // Editor-set. Without a camera the effect sways the one on its own object.
    void SetVirtualCamera(VirtualCameraController* camera) { _virtualCamera = camera; }
    void SetPower(float degrees) { _power = degrees; }
    void SetSpeed(float speed) { _speed = speed; }
    void SetSleepTimeout(float seconds) { _sleepTimeout = seconds; }
    // Tests and reproducible runs fix the sway's random sequence.
    void SeedRandom(std::uint64_t seed) { _random.Seed(seed); }

    float CurrentTilt() const { return _currentTilt; }

protected:
    void Awake() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    float NextTilt();

    VirtualCameraController* _virtualCamera = nullptr;
    float _power = 2.0f;
    float _speed = 1.0f;
    float _sleepTimeout = 3.0f;
    float _currentTilt = 0.0f;
    float _activationTime = -std::numeric_limits<float>::infinity();
    Random _random;
};
