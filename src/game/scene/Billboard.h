#pragma once

#include <optional>

#include "core/Vec.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"

// Keeps its object facing the camera (its local +z pointing away from it), for labels and signs.
// It turns the object only when the camera or the object moved, or something else turned it: every
// turn makes the renderer recompute the object and everything under it.
class Billboard : public engine::Behaviour {
public:
    void SetCamera(engine::Camera* camera) { _camera = camera; }
    // Takes the scene's main camera when none is set.
    void OnValidate();

protected:
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override { _camera = map.Map(_camera); }

private:
    engine::Camera* _camera = nullptr;
    // The line from the camera and the rotation read back after the last turn; none before it.
    std::optional<Vec3> _lastAway;
    Quat _lastRotation{};
};
