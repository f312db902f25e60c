#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {

// A behaviour a renderer reads every frame: a mesh or a model, a label, a camera, a light, the root
// of a user interface. While
// it is active and enabled the world's draw-item cache (when a renderer keeps one) holds it, so a
// frame never walks the scene to find what to draw.
class RenderedBehaviour : public Behaviour {
public:
    enum class Role { Geometry, Label, Camera, Light, Canvas };

    explicit RenderedBehaviour(Role role) : _role(role) {}
    RenderedBehaviour(const RenderedBehaviour& other) : Behaviour(other), _role(other._role) {}

    Role GetRole() const { return _role; }
    // For a different mesh or model file: the cache measures the geometry again.
    void GeometryChanged();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class DrawItemCache;
    Role _role;
    // Where the cache keeps it; -1 while it is not held.
    int _cacheSlot = -1;
};

} // namespace engine
