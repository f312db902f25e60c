#pragma once

#include <string>

namespace engine {
class World;
}

// What a headless run reports at its end.
struct SimulationSummary {
    long frames = 0;
    double gameSeconds = 0;
    double wallSeconds = 0;

    // Reads the game's state from the world's game context (before the scene ends).
    void Capture(engine::World& world);
    std::string ToJson() const;
    std::string ToText() const;
};
