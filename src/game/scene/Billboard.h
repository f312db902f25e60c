#pragma once

#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"

// Keeps its object facing the camera (its local +z pointing away from it), for labels and signs.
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
};
