#pragma once

#include "core/Vec.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Behaviour.h"

// Scrolls the main texture of a drawable's first shared material with game time, so every object
// sharing the material (the water, the sea foam) moves together.
class ScrollTexture : public engine::Behaviour {
public:
    void Configure(engine::MeshRenderer* renderer, Vec2 offset) {
        _renderer = renderer;
        _offset = offset;
    }
    // Takes the drawable of its own object when none is set.
    void OnValidate();

protected:
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override { _renderer = map.Map(_renderer); }

private:
    engine::MeshRenderer* _renderer = nullptr;
    // Texture units per second.
    Vec2 _offset{};
};
