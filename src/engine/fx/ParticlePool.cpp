/*
 * Simulates particles in a fixed array whose first _count entries are live. Emit claims a slot per
 * particle and overwrites all its fields from the burst plus random scatter; Advance ages, moves
 * and compacts the survivors. Size and Tint are blended on demand from age over life.
 */
#include "engine/fx/ParticlePool.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace

float Particle::Size() const {
    return startSize + (endSize - startSize) * std::clamp(Progress(), 0.0f, 1.0f);
}

Color Particle::Tint() const {
    return Mix(startColor, endColor, std::clamp(Progress(), 0.0f, 1.0f));
}

// These steps never turn a non-zero state into zero; a zero state would return 0 forever.
float ParticlePool::Random01() {
    // xorshift32: enough for scattering sparks, and independent of the game's generator.
    _random ^= _random << 13;
    _random ^= _random >> 17;
    _random ^= _random << 5;
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(_random >> 8) / static_cast<float>(1u << 24);
}

Vec3 ParticlePool::RandomDirection(Vec3 around, float spread) {
    const Vec3 axis = around.SqrMagnitude() > 0.0f ? around.Normalized() : Vec3::Up();
    Vec3 tilt{RandomRange(-1.0f, 1.0f), RandomRange(-1.0f, 1.0f), RandomRange(-1.0f, 1.0f)};
    // Without its part along the axis the tilt is purely sideways, so the direction stays within a
    // right angle of the axis. A tilt of (1, 0.5, 0) about Up becomes (1, 0, 0), which at spread 1
    // leans 45 degrees.
    tilt -= axis * Vec3::Dot(tilt, axis);
    const Vec3 direction = axis + tilt * spread;
    return direction.SqrMagnitude() > 0.0f ? direction.Normalized() : axis;
}

Particle& ParticlePool::Claim() {
    if (_count < Capacity) {
        return _particles[_count++];
    }
    // Full: the particle closest to its end gives way.
    auto oldest =
        std::max_element(_particles.begin(), _particles.end(),
                         [](const Particle& a, const Particle& b) { return a.Progress() < b.Progress(); });
    return *oldest;
}

void ParticlePool::Emit(const ParticleBurst& burst, Vec3 at) {
    for (int i = 0; i < burst.count; ++i) {
        Particle& p = Claim();
        p.position = at + Vec3{RandomRange(-burst.jitter.x, burst.jitter.x),
                               RandomRange(-burst.jitter.y, burst.jitter.y),
                               RandomRange(-burst.jitter.z, burst.jitter.z)};
        p.velocity =
            RandomDirection(burst.direction, burst.spread) * RandomRange(burst.minSpeed, burst.maxSpeed);
        p.age = 0.0f;
        // The floor keeps life positive even when a burst gives zero.
        p.life = std::max(RandomRange(burst.minLife, burst.maxLife), 0.01f);
        p.gravity = burst.gravity;
        p.drag = burst.drag;
        p.startSize = burst.startSize;
        p.endSize = burst.endSize;
        p.startColor = burst.startColor;
        p.endColor = burst.endColor;
        p.sprite = burst.sprite;
    }
}

void ParticlePool::Advance(float deltaTime) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _count; ++i) {
        Particle p = _particles[i];
        p.age += deltaTime;
        if (p.age >= p.life) {
            continue;
        }
        p.velocity.y -= p.gravity * deltaTime;
        // Drag 2 over 0.1 s keeps 0.8 of the speed; the floor stops a long step from reversing it.
        p.velocity *= std::max(0.0f, 1.0f - p.drag * deltaTime);
        p.position += p.velocity * deltaTime;
        // kept never passes i, so no unread particle is overwritten.
        _particles[kept++] = p;
    }
    _count = kept;
}

} // namespace engine
