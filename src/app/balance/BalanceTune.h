#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/autoplay/Persona.h"
#include "app/balance/GameFigures.h"
#include "persistence/GameConfig.h"

// `balance tune`: a search over the world document's values a designer sets free, for a world whose
// seeded bot games meet the designer's targets.
namespace balance {

// One value of the world free to move, in whole numbers within [least, most].
struct FreeValue {
    // "Bridge-3.wood", "Tree-4.amount", "exchange.coins", "AxeForce-2.price".
    std::string name;
    int least = 0;
    int most = 0;
};

enum class TargetKind { Finish, Stall, Wall, Tutorial, Reach, VideosPay };

struct Target {
    TargetKind kind = TargetKind::Finish;
    autoplay::Persona persona;
    // Reach: the building or upgrade level ("Bridge-3").
    std::string step;
    // At most this many game seconds (none for VideosPay).
    float seconds = 0.0f;

    // "finish efficient <= 50 min", as the report names it.
    std::string Describe() const;
};

struct TuneTargets {
    std::vector<FreeValue> free;
    std::vector<Target> targets;
    // Seeded games per persona a candidate plays at first; the survivors of each halving play twice
    // as many.
    int games = 2;
    float seconds = 3600.0f;
    // Passes over the free values.
    int rounds = 2;

    // Every persona a target plays, each once, in the order the targets name them.
    std::vector<autoplay::Persona> Personas() const;
};

// Reads the targets file's text; a line it cannot read throws UserError naming the file and line.
TuneTargets ParseTargets(const std::string& text, const std::string& fileName);

// The value of a free value in the world; throws UserError when the world has no such value.
int ReadValue(const GameConfig& world, const std::string& name);
void WriteValue(GameConfig& world, const std::string& name, int value);

// What one target measured in one game, in game seconds (VideosPay: a persona's finish).
float Measure(const Target& target, const GameFigures& game);

// A candidate's standing: each target's median over its games, how far past its limit that is (a
// share of the limit, 0 when met) and their sum, the objective the search lowers.
struct TargetResult {
    std::string target;
    float median = 0.0f;
    float limit = 0.0f;
    float miss = 0.0f;
    // Games that never got there (for VideosPay: the watcher's that never finished).
    int unreached = 0;
};
struct Standing {
    std::vector<TargetResult> targets;
    float objective = 0.0f;
};

// The games of a candidate by persona (in the order of TuneTargets::Personas()), seeds in order.
Standing Judge(const TuneTargets& targets, const std::vector<std::vector<GameFigures>>& games, int count);

struct TuneOptions {
    std::filesystem::path contentDir;
    std::filesystem::path out;
    std::uint64_t seed = 1;
    int jobs = 1;
};

struct TuneResult {
    GameConfig best;
    std::vector<int> before;
    std::vector<int> after;
    Standing standingBefore;
    Standing standingAfter;
    // The games the before and after standings are judged on, per persona.
    int reportGames = 0;
    int gamesPlayed = 0;
    std::string ToText(const TuneTargets& targets) const;
    std::string ToJson(const TuneTargets& targets) const;
};

// A content folder for `world`: its GameConfig.dat, written as `config normalize` writes one, and
// links to everything else of `contentDir`. What the folder held before is removed.
void WriteContentFolder(const std::filesystem::path& folder, const std::filesystem::path& contentDir,
                        const GameConfig& world);

// A seeded coordinate-wise search with successive halving; the same seed gives the same result.
TuneResult Tune(const TuneTargets& targets, const GameConfig& world, const TuneOptions& options);

} // namespace balance
