#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/balance/GameFigures.h"

class SaveDumpJson;

namespace balance {

// The middle, the least and the most of some games' figures, and how many games had one.
struct Spread {
    int games = 0;
    double median = 0.0;
    double least = 0.0;
    double most = 0.0;

    static Spread Of(std::vector<double> values);
};

struct StepRow {
    std::string step;
    bool forSale = false;
    Spread time;
};

struct BalanceSettings {
    int seeds = 0;
    float seconds = 0.0f;
    std::string ads;
    // The early game: the longest stretch without a purchase is also given within its first seconds.
    float early = 1800.0f;
    // The kind of player the bot played as.
    std::string persona = "efficient";
    // A stretch longer than this without a building opened is a wall.
    float wall = 300.0f;
};

// An island of the chain: when the games walked onto it, and how long after the island before.
struct IslandRow {
    std::string island;
    Spread reached;
    Spread afterPrevious;
};

// The walls of every game that waited for the same building.
struct WallRow {
    std::string waitingFor;
    // Games that hit it, and the games that ended inside it.
    int games = 0;
    int unpassed = 0;
    Spread seconds;
    Spread from;
};

// The figures of a set of games played on the same world, side by side: per step, when the games
// got there; then the longest stretch without a purchase, the tutorial, the end of the world, the
// ads and offers per hour and what was left in the backpack. Only the games decide it: the same
// games give the same report whatever ran them.
class BalanceReport {
public:
    // `games` in the order of their seeds.
    BalanceReport(BalanceSettings settings, const std::vector<GameFigures>& games);

    std::string ToText() const;
    std::string ToJson() const;

    const std::vector<StepRow>& Steps() const { return _steps; }
    const std::vector<WallRow>& Walls() const { return _walls; }
    const std::vector<IslandRow>& Islands() const { return _islands; }

    // What the report counts as a purchase.
    static const char* PurchaseDefinition();

private:
    struct GameRow {
        std::uint64_t seed = 0;
        Stretch early;
        Stretch longest;
        std::optional<float> tutorial;
        std::optional<float> finished;
        int wood = 0;
        int coins = 0;
        int level = 0;
        double adsPerHour = 0.0;
        double offersPerHour = 0.0;
        std::vector<Wall> walls;
        std::optional<ChainStall> chain;
        float playEnd = 0.0f;
    };

    void CollectSteps(const std::vector<GameFigures>& games);
    // The line on one stretch of every game: the spread and the game with the longest.
    std::string StretchText(const std::string& where, const Spread& spread, Stretch GameRow::*stretch) const;
    void CollectGames(const std::vector<GameFigures>& games);
    void CollectWalls();
    void CollectIslands(const std::vector<GameFigures>& games);
    std::string IslandsText() const;
    std::string WallsText() const;

    BalanceSettings _settings;
    std::vector<StepRow> _steps;
    std::vector<GameRow> _games;
    std::vector<WallRow> _walls;
    std::vector<IslandRow> _islands;
    Spread _chainStall;
    Spread _early;
    Spread _longest;
    Spread _tutorial;
    Spread _finished;
    Spread _adsPerHour;
    Spread _interstitialsPerHour;
    Spread _videosPerHour;
    Spread _offersPerHour;
    Spread _acceptedPerHour;
    Spread _wood;
    Spread _coins;
};

// The spread as a JSON object under `key`: its games, and its median, least and most when it has any.
void SpreadJson(SaveDumpJson& json, std::string_view key, const Spread& spread);

// "4:06", "1:02:03": game time as a clock shows it.
std::string ClockText(double seconds);

} // namespace balance
