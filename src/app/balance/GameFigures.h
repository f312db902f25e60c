#pragma once

#include <cstdint>
#include <istream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "app/trace/TraceSink.h"

namespace balance {

// A step of the way through the world: a building to open or an upgrade level to obtain, in the
// order the world lists them (buildings first).
struct StepTime {
    std::string step;
    // Getting there takes a purchase: a building with a price, or an upgrade level.
    bool forSale = false;
    // When the game got there; none when it did not.
    std::optional<float> time;
    // An island to walk onto: a link of the world's chain.
    bool island = false;
};

// The longest stretch of game time without a purchase.
struct Stretch {
    float seconds = 0.0f;
    float from = 0.0f;
};

// The longest wait between walking onto one island and onto the next.
struct ChainStall {
    float seconds = 0.0f;
    float from = 0.0f;
    // The island at its end; reached false when the game ended first.
    std::string island;
    bool reached = true;
};

// What is counted per hour of play.
enum class Tally { Interstitials, RewardedVideos, OffersShown, OffersAccepted };

// A long stretch of game time in which no building opened: where the game's progress stopped.
struct Wall {
    float from = 0.0f;
    float seconds = 0.0f;
    // The building that opened at its end; when the game ended first, the cheapest one for sale
    // still closed (what the player had to save up for).
    std::string waitingFor;
    // False when the game ended inside it.
    bool passed = true;
    // What the player held at its end.
    int level = 0;
    int wood = 0;
    int coins = 0;
};

// The lines of a figures file, read one by one; its errors name the file and the line.
class FigureLines {
public:
    FigureLines(std::istream& in, std::string name);
    bool More() const { return _more; }
    // Throws UserError past the last line.
    std::string Next();
    [[noreturn]] void Fail(const std::string& what) const;
    // The next word of the line as a number, a word; "-" for none where one may be missing.
    float Float(std::istream& words) const;
    std::optional<float> OptionalFloat(std::istream& words) const;
    long Integer(std::istream& words) const;
    std::string Word(std::istream& words) const;

private:
    void ReadAhead();

    std::istream& _in;
    std::string _name;
    std::string _ahead;
    bool _more = false;
    int _line = 0;
};

// What one game's trace says about the world's pacing. A purchase is a building opened by paying
// its price or an upgrade bought for coins; an island walked onto, a building the tutorial opens
// and an upgrade granted for a video are not purchases.
class GameFigures : public trace::TraceSink {
public:
    explicit GameFigures(std::uint64_t seed) : _seed(seed) {}

    void OnStart(const trace::TraceStart& start) override;
    void OnSample(const trace::TraceSample& sample) override;
    void OnEvent(const trace::TraceEvent& event) override;

    std::uint64_t Seed() const { return _seed; }
    // What the figures hold, as lines that Load() reads back to the same figures.
    std::string SavedText() const;
    static GameFigures Load(FigureLines& lines);
    // False when the game was still loading at the end: there is nothing of it to measure.
    bool IsStarted() const { return _started; }
    const std::vector<StepTime>& Steps() const { return _steps; }
    const std::vector<float>& Purchases() const { return _purchases; }
    // From the start of the game to the last purchase, or to the end of the game while anything is
    // left to buy; with `until`, only up to that game time.
    Stretch LongestWithoutPurchase(float until = std::numeric_limits<float>::infinity()) const;
    std::optional<float> TutorialDone() const { return _tutorialDone; }
    // The stretches longer than `threshold` seconds without a building opened, up to the world's
    // end (or the game's, while a building is closed).
    std::vector<Wall> Walls(float threshold) const;
    // When the last of the world's buildings opened; none while one is closed.
    std::optional<float> Finished() const;
    // The game time the trace ends at.
    float End() const { return static_cast<float>(_last.second); }
    const trace::TraceSample& Last() const { return _last; }
    int Interstitials() const { return _interstitials; }
    int RewardedVideos() const { return _rewardedVideos; }
    int OffersShown() const { return _offersShown; }
    int OffersAccepted() const { return _offersAccepted; }
    // When play ended: at the world's end, or at the game's while a building is closed. Past it the
    // bot only stands about, so the hours after it are no hours of play.
    float PlayEnd() const { return Finished().value_or(End()); }
    // How many of them came up to the end of play.
    int CountInPlay(Tally tally) const;
    // The figure per hour of play.
    double PerHourOfPlay(int count) const;
    // When the game walked onto each island, in the order it did (the islands it never reached
    // last, without a time).
    std::vector<StepTime> Islands() const;
    // None when the game knew fewer than two islands.
    std::optional<ChainStall> LongestChainStall() const;

private:
    void Reach(const std::string& step, float time, bool island);
    bool IsAnythingLeftToBuy(float at) const;

    struct Opening {
        float time = 0.0f;
        std::string step;
        // The last sample before it.
        trace::TraceSample before;
    };
    struct Price {
        std::string step;
        int wood = 0;
        int coins = 0;
    };

    std::uint64_t _seed;
    float _startTime = 0.0f;
    std::vector<Opening> _openings;
    std::vector<Price> _prices;
    bool _started = false;
    std::vector<StepTime> _steps;
    std::vector<float> _purchases;
    int _buildings = 0;
    int _buildingsOpen = 0;
    std::optional<float> _finished;
    std::optional<float> _tutorialDone;
    trace::TraceSample _last;
    int _interstitials = 0;
    int _rewardedVideos = 0;
    int _offersShown = 0;
    int _offersAccepted = 0;
    std::vector<std::pair<float, Tally>> _tallies;
};

} // namespace balance
