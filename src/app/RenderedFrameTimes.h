#pragma once

#include <string>
#include <vector>

#include "engine/platform/FrameCost.h"

namespace engine {
class World;
}

// The costs of the rendered frames of the game scene, for `play --benchmark`: the frames of the
// loading screen before it say nothing about the game's own frame and are left out.
class RenderedFrameTimes {
public:
    explicit RenderedFrameTimes(const engine::World& world) : _world(world) {}

    // Called after each drawn frame with what it cost.
    void Add(const engine::FrameCost& cost);

    // One line: how many game frames were drawn and their median costs.
    std::string Report() const;

private:
    const engine::World& _world;
    std::vector<double> _wallSeconds;
    std::vector<double> _processorSeconds;
    std::vector<double> _mainThreadSeconds;
    std::vector<double> _stepSeconds;
    std::vector<double> _drawSeconds;
    std::vector<double> _fragmentsPerPixel;
    std::vector<double> _shadowFragments;
    std::vector<double> _pageFaults;
};
