#pragma once

#include <cstdint>

#include "engine/physics/OrientedBox.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// An upright character that moves through the world's box colliders without entering them: it
// slides along walls, stands on floors and falls under gravity. Its shape is an upright box of
// `Radius` half width and `Height`, around the object's position plus `Center`; colliders on the
// body's own object and its children are not obstacles. Drive it with one SimpleMove or Move per
// frame.
class CharacterBody : public Behaviour {
public:
    float Radius = 0.3f;
    float Height = 1.8f;
    Vec3 Center{0, 0.9f, 0};
    // How high a ledge the body steps onto without being stopped by it.
    float StepOffset = 0.1f;
    // Downward acceleration in units per second squared.
    float Gravity = 9.81f;
    std::uint32_t LayerMask = 0xFFFFFFFFu;

    // Moves by `velocity` (units per second, its vertical part ignored) over this frame's game time,
    // with gravity added while the body is not grounded.
    void SimpleMove(Vec3 velocity);
    // Moves by `displacement` at once, stopping at obstacles.
    void Move(Vec3 displacement);

    bool IsGrounded() const { return _grounded; }
    // What the body actually moved in the last move, per second of that frame.
    Vec3 Velocity() const { return _velocity; }
    // Whether the last move was stopped sideways by a wall.
    bool CollidedSideways() const { return _hitSide; }
    OrientedBox WorldBox() const;

private:
    void MoveHorizontally(Vec3 delta);
    void MoveVertically(float delta);

    bool _grounded = false;
    bool _hitSide = false;
    float _fallSpeed = 0.0f;
    Vec3 _velocity{};
};

} // namespace engine
