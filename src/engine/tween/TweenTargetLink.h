#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {

class GameObject;
class World;

// Put on every object a tween moves: when the object goes, its tweens go with it (no callbacks).
// Not copyable, so a clone of the object starts without the tweens' link.
class TweenTargetLink : public Behaviour {
public:
    TweenTargetLink(World& world, const GameObject& object) : _world(world), _object(object) {}
    TweenTargetLink(const TweenTargetLink&) = delete;
    ~TweenTargetLink() override;

private:
    World& _world;
    const GameObject& _object;
};

} // namespace engine
