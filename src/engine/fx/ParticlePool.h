#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/math/Vector.h"
#include "engine/render/Color.h"

namespace engine {

// The pictures a particle can be drawn with.
enum class ParticleSprite : std::uint8_t { Soft, Sparkle };

// One kind of burst: how many particles, how they leave the emitter and how they change while they
// live. Sizes are world units, speeds units per second.
struct ParticleBurst {
    int count = 8;
    ParticleSprite sprite = ParticleSprite::Soft;
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    float startSize = 0.2f;
    float endSize = 0.05f;
    float minLife = 0.4f;
    float maxLife = 0.8f;
    // A particle leaves along `direction` tilted by up to `spread` (0 straight, 1 any way up to a
    // right angle), at a speed between the two.
    Vec3 direction = Vec3::Up();
    float spread = 1.0f;
    float minSpeed = 1.0f;
    float maxSpeed = 3.0f;
    // Where in a box of this half size around the emitter a particle starts.
    Vec3 jitter{};
    float gravity = 9.0f;
    // The share of the speed lost per second.
    float drag = 0.0f;
};

struct Particle {
    Vec3 position{};
    Vec3 velocity{};
    float age = 0.0f;
    float life = 1.0f;
    float gravity = 0.0f;
    float drag = 0.0f;
    float startSize = 0.0f;
    float endSize = 0.0f;
    Color startColor{};
    Color endColor{};
    ParticleSprite sprite = ParticleSprite::Soft;

    float Progress() const { return life > 0.0f ? age / life : 1.0f; }
    float Size() const;
    Color Tint() const;
};

// A fixed number of particles, reused: bursts never allocate, and when the pool is full the oldest
// particles make room. Its own random numbers, so effects never draw from the game's.
class ParticlePool {
public:
    static constexpr std::size_t Capacity = 768;

    void Emit(const ParticleBurst& burst, Vec3 at);
    void Advance(float deltaTime);
    void Clear() { _count = 0; }

    std::span<const Particle> Live() const { return {_particles.data(), _count}; }

private:
    Particle& Claim();
    float Random01();
    float RandomRange(float low, float high) { return low + (high - low) * Random01(); }
    Vec3 RandomDirection(Vec3 around, float spread);

    std::array<Particle, Capacity> _particles{};
    std::size_t _count = 0;
    std::uint32_t _random = 0x9E3779B9u;
};

} // namespace engine
