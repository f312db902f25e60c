#pragma once

#include <filesystem>
#include <vector>

#include "app/autoplay/Persona.h"
#include "app/balance/GameFigures.h"
#include "engine/sdk/AdNetworkSettings.h"

namespace balance {

struct BalanceRunOptions {
    // Each game plays a new game in its own data directory under here, "game-<seed>", which holds
    // its trace ("trace.jsonl") afterwards. What those directories held before is removed.
    std::filesystem::path out;
    // Empty: the shipped world.
    std::filesystem::path contentDir;
    // Seeds `firstSeed` to `firstSeed + seeds - 1`, one game each.
    int seeds = 8;
    std::uint64_t firstSeed = 1;
    float seconds = 7200.0f;
    engine::sdk::AdPolicy ads = engine::sdk::AdPolicy::Watch;
    // Games played at once, each on a thread of its own with a world of its own (where the build has
    // threads; otherwise one after the other).
    int jobs = 1;
    autoplay::Persona persona;
};

// The data directory and trace file of one game of a run.
std::filesystem::path GameDirectory(const std::filesystem::path& out, std::uint64_t seed);
std::filesystem::path TracePath(const std::filesystem::path& out, std::uint64_t seed);

// Plays the games with the bot at the controls and returns their figures in the order of their
// seeds. A game that fails stops the run: the first failure by seed is thrown once every game ended.
std::vector<GameFigures> PlayGames(const BalanceRunOptions& options);

} // namespace balance
