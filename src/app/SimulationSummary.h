#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class World;
}

// What a headless run reports at its end: the player's progress, the buildings open, where the
// tutorial stands and how long the run took.
struct SimulationSummary {
    // Set by Capture once a game was found; without one only the timing is known.
    bool hasGame = false;
    int level = 0;
    int experience = 0;
    int coins = 0;
    int wood = 0;
    // Open buildings per kind name, every kind listed in the kinds' order.
    std::vector<std::pair<std::string, int>> openBuildings;
    // The active tutorial phase; none once the tutorial is over.
    std::optional<int> tutorialPhase;
    std::string devicePerformance;
    // Offers that ended with their doubled share granted, and with the plain one.
    int offersAccepted = 0;
    int offersDeclined = 0;
    long frames = 0;
    double gameSeconds = 0;
    double wallSeconds = 0;

    // Reads the game's state from the world's game context (before the scene ends). False when
    // the world holds no game.
    bool Capture(engine::World& world);
    std::string ToJson() const;
    std::string ToText() const;
};
