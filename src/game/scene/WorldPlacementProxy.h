#pragma once

#include "core/Vec.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

// Follows another object's world position and rotation: once when created, and every frame when
// asked to.
class WorldPlacementProxy : public engine::Behaviour {
public:
    void Configure(engine::GameObject* target, bool updated) {
        _target = target;
        _updated = updated;
    }

    void ApplyTargetWorldPlacement();

protected:
    void Awake() override { ApplyTargetWorldPlacement(); }
    void Update() override {
        if (_updated) {
            ApplyTargetWorldPlacement();
        }
    }
    void RemapReferences(const engine::CloneMap& map) override { _target = map.Map(_target); }

private:
    engine::GameObject* _target = nullptr;
    bool _updated = false;
};
