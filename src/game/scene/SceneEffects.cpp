/*
 * Builds the particle bursts of the scene and hands them to the world's effects. The helpers in
 * the unnamed namespace fill in one burst each, and the public functions pass them through Emit,
 * which drops them when the world has no effects to draw with. Bursts that never change are built
 * once, on first use, and kept in function-local statics; those that depend on an argument are
 * made or copied on each call. Celebrate and Confetti layer several bursts at one spot.
 */
#include "scene/SceneEffects.h"

#include <algorithm>
#include <array>

#include "engine/fx/Effects.h"
#include "engine/scene/World.h"

namespace SceneEffects {
namespace {

using engine::Color;
using engine::ParticleBurst;
using engine::ParticleSprite;

// The effects are looked up on every call and not kept, so each burst goes to the world it was
// asked for. None means nothing is drawn, and the burst is dropped without an error.
void Emit(engine::World& world, const ParticleBurst& burst, Vec3 at) {
    if (engine::Effects* effects = engine::Effects::IfDrawn(world)) {
        effects->Particles().Emit(burst, at);
    }
}

ParticleBurst ChipsBurst() {
    ParticleBurst burst;
    burst.count = 9;
    burst.startColor = Color::Rgba(214, 160, 92);
    // The alpha of 0 lets a chip fade out over its life instead of vanishing at full strength; the
    // other bursts end the same way.
    burst.endColor = Color::Rgba(150, 98, 48, 0);
    burst.startSize = 0.16f;
    burst.endSize = 0.08f;
    burst.minLife = 0.45f;
    burst.maxLife = 0.75f;
    burst.spread = 0.9f;
    burst.minSpeed = 2.0f;
    burst.maxSpeed = 4.0f;
    burst.jitter = {0.15f, 0.1f, 0.15f};
    burst.gravity = 12.0f;
    return burst;
}

ParticleBurst LeavesBurst() {
    ParticleBurst burst;
    burst.count = 14;
    burst.startColor = Color::Rgba(96, 170, 70);
    burst.endColor = Color::Rgba(60, 120, 40, 0);
    burst.startSize = 0.2f;
    burst.endSize = 0.12f;
    burst.minLife = 0.8f;
    burst.maxLife = 1.3f;
    burst.minSpeed = 0.5f;
    burst.maxSpeed = 1.8f;
    burst.jitter = {0.5f, 0.3f, 0.5f};
    burst.gravity = 2.5f;
    // Weak gravity and drag together keep the leaves slow, where the chips have strong gravity and
    // no drag set here. Fields left unset keep the defaults of ParticleBurst.
    burst.drag = 1.5f;
    return burst;
}

ParticleBurst PuffBurst() {
    ParticleBurst burst;
    burst.count = 12;
    burst.startColor = Color{0.95f, 0.93f, 0.88f, 0.85f};
    burst.endColor = Color{0.9f, 0.88f, 0.85f, 0.0f};
    burst.startSize = 0.5f;
    burst.endSize = 1.3f;
    burst.minLife = 0.5f;
    burst.maxLife = 0.9f;
    burst.spread = 1.0f;
    burst.direction = {0.0f, 0.3f, 0.0f};
    burst.minSpeed = 1.0f;
    burst.maxSpeed = 2.2f;
    burst.jitter = {0.3f, 0.2f, 0.3f};
    // The only burst here with gravity below zero, so the dust is not pulled the way chips and
    // leaves are. It also grows, from 0.5 to 1.3, while it fades.
    burst.gravity = -0.6f;
    burst.drag = 2.5f;
    return burst;
}

ParticleBurst SparkleBurst(int count) {
    ParticleBurst burst;
    burst.count = count;
    burst.sprite = ParticleSprite::Sparkle;
    burst.startColor = Color{1.0f, 0.95f, 0.6f, 1.0f};
    burst.endColor = Color{1.0f, 0.85f, 0.3f, 0.0f};
    burst.startSize = 0.35f;
    burst.endSize = 0.05f;
    burst.minLife = 0.35f;
    burst.maxLife = 0.6f;
    burst.minSpeed = 0.2f;
    burst.maxSpeed = 0.8f;
    burst.jitter = {0.25f, 0.25f, 0.25f};
    burst.gravity = 0.0f;
    burst.drag = 1.0f;
    return burst;
}

} // namespace

void WoodChips(engine::World& world, Vec3 at) {
    static const ParticleBurst burst = ChipsBurst();
    Emit(world, burst, at);
}

void Leaves(engine::World& world, Vec3 at) {
    static const ParticleBurst burst = LeavesBurst();
    Emit(world, burst, at);
}

void Puff(engine::World& world, Vec3 at) {
    static const ParticleBurst burst = PuffBurst();
    Emit(world, burst, at);
}

void Sparkle(engine::World& world, Vec3 at, int count) {
    // Not static like its neighbours: a static would keep the count of the first call for all
    // later ones.
    ParticleBurst burst = SparkleBurst(count);
    Emit(world, burst, at);
}

void Celebrate(engine::World& world, Vec3 at) {
    static const ParticleBurst puff = [] {
        // PuffBurst returns a fresh value, so the larger count and wider jitter stay out of the
        // burst that Puff uses.
        ParticleBurst burst = PuffBurst();
        burst.count = 18;
        burst.jitter = {1.0f, 0.3f, 1.0f};
        return burst;
    }();
    static const ParticleBurst sparkles = [] {
        ParticleBurst burst = SparkleBurst(16);
        burst.jitter = {1.0f, 0.8f, 1.0f};
        burst.minSpeed = 1.0f;
        burst.maxSpeed = 2.5f;
        burst.maxLife = 0.9f;
        return burst;
    }();
    Emit(world, puff, at);
    // The sparkles start 1.2 above the dust, so the two clouds do not cover each other.
    Emit(world, sparkles, at + Vec3{0.0f, 1.2f, 0.0f});
}

void Splash(engine::World& world, Vec3 at, float share) {
    static const ParticleBurst spray = [] {
        ParticleBurst burst;
        burst.count = 10;
        burst.startColor = Color{0.92f, 0.97f, 1.0f, 0.95f};
        burst.endColor = Color{0.7f, 0.85f, 1.0f, 0.0f};
        burst.startSize = 0.3f;
        burst.endSize = 0.12f;
        burst.minLife = 0.5f;
        burst.maxLife = 0.9f;
        burst.spread = 0.45f;
        burst.minSpeed = 2.5f;
        burst.maxSpeed = 5.0f;
        burst.jitter = {0.6f, 0.05f, 0.6f};
        burst.gravity = 9.0f;
        return burst;
    }();
    ParticleBurst burst = spray;
    // The count is cut to a whole number but stays at 1 or more: a share of 0.5 gives 5 drops, and
    // 0.05 gives 0.5, cut to 0 and raised to 1. The shared spray is copied first, so one call's
    // scaling never reaches the next.
    burst.count = std::max(1, static_cast<int>(static_cast<float>(spray.count) * share));
    // Only the part above minSpeed scales, so the range stays in order for any share from 0 up:
    // 0.5 gives 2.5 + 2.5 * 0.5 = 3.75, and 0 gives minSpeed itself.
    burst.maxSpeed = spray.minSpeed + (spray.maxSpeed - spray.minSpeed) * share;
    Emit(world, burst, at);
}

void Confetti(engine::World& world, Vec3 at) {
    // A few bursts of one colour each, so the flakes read as confetti and not as a smear.
    static const std::array<ParticleBurst, 5> bursts = [] {
        constexpr std::array<Color, 5> colours{Color::Rgba(255, 90, 90), Color::Rgba(255, 210, 60),
                                               Color::Rgba(90, 200, 255), Color::Rgba(120, 230, 110),
                                               Color::Rgba(230, 120, 255)};
        std::array<ParticleBurst, 5> made{};
        for (std::size_t i = 0; i < made.size(); ++i) {
            ParticleBurst& burst = made[i];
            burst.count = 9;
            burst.startColor = colours[i];
            // Same colour with alpha 0, so a flake fades without changing hue.
            burst.endColor = Color{colours[i].r, colours[i].g, colours[i].b, 0.0f};
            burst.startSize = 0.16f;
            burst.endSize = 0.12f;
            burst.minLife = 1.0f;
            burst.maxLife = 1.6f;
            burst.spread = 0.55f;
            burst.minSpeed = 4.0f;
            burst.maxSpeed = 7.0f;
            burst.jitter = {0.3f, 0.1f, 0.3f};
            burst.gravity = 6.0f;
            burst.drag = 1.8f;
        }
        return made;
    }();
    for (const ParticleBurst& burst : bursts) {
        Emit(world, burst, at);
    }
    // Five bursts of 9 flakes and these 8 sparkles make 53 particles a call.
    Sparkle(world, at, 8);
}

} // namespace SceneEffects
