#pragma once

namespace engine {

// How much of the game's decorative motion the player wants, for the world (world.Get<Motion>()):
// with reduced motion the camera holds still and every pop, bump and punch moves a quarter as far,
// so that it still tells that something happened without swinging the picture about.
struct Motion {
    static constexpr float ReducedAmount = 0.25f;

    bool Reduced = false;

    // The share of a decorative movement's size to play.
    float Amount() const { return Reduced ? ReducedAmount : 1.0f; }
};

} // namespace engine
