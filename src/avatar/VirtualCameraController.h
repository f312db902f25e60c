#pragma once

#include "engine/scene/Behaviour.h"

// The scene's camera rig (found by the tag "VirtualCamera"); advanced by the game context every frame.
class VirtualCameraController : public engine::Behaviour {
public:
    void Tick(float tick) { _lastTick = tick; }

private:
    float _lastTick = 0.0f;
};
