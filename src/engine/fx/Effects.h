#pragma once

#include "engine/fx/FloatingTextPool.h"
#include "engine/fx/ParticlePool.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class World;

// The world's short-lived visual effects: particles and floating texts. They are pure
// presentation, so they live only where something draws them: a backend that draws them switches
// them on, and elsewhere (the headless game) nothing is emitted or simulated. A service of the
// world, advanced once per frame in game time.
class Effects : public Behaviour {
public:
    static constexpr const char* ServiceObjectName = "[Effects]";

    Effects() = default;
    Effects(const Effects&) = delete;

    // The world's effects, made on first use.
    static Effects& Of(World& world);
    // The world's effects when they are drawn, else nullptr: what an emitter asks before it emits.
    static Effects* IfDrawn(const World& world);
    // `effects` when they are drawn, else nullptr: for a per-frame path that holds its effects
    // through a ServiceLink.
    static Effects* IfDrawn(Effects* effects) { return effects && effects->_drawn ? effects : nullptr; }

    bool IsDrawn() const { return _drawn; }
    // Switching them off drops what is flying.
    void SetDrawn(bool drawn);

    ParticlePool& Particles() { return _particles; }
    const ParticlePool& Particles() const { return _particles; }
    FloatingTextPool& Texts() { return _texts; }
    const FloatingTextPool& Texts() const { return _texts; }

    void Advance(float deltaTime);

protected:
    void Update() override;

private:
    bool _drawn = false;
    ParticlePool _particles;
    FloatingTextPool _texts;
};

} // namespace engine
