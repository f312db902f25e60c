#pragma once

#include "engine/scene/World.h"

namespace engine {

// Drives a world without a window: a fixed time step and no waiting, as fast as the machine allows.
class HeadlessRunner {
public:
    explicit HeadlessRunner(World& world, float fixedStep = 1.0f / 30.0f) : _world(world), _step(fixedStep) {}

    float Step() const { return _step; }
    void RunFrames(long frames) {
        for (long i = 0; i < frames; ++i) {
            _world.Step(_step);
        }
    }
    // Runs whole frames until at least `seconds` of game time have passed; returns the frame count.
    long RunFor(float seconds) {
        long frames = static_cast<long>(seconds / _step + 0.5f);
        RunFrames(frames);
        return frames;
    }

private:
    World& _world;
    float _step;
};

} // namespace engine
