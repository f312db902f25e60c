/*
 * Sets two groups of autoplayed games side by side and tests, figure by figure, whether they
 * differ by more than chance. The constructor builds the list of figures, reads each one from
 * every game of both groups, and keeps a spread for display next to a rank test's result. The two
 * use different values: a time a game never reached enters the test as infinity but is left out of
 * the spread. ToText() and ToJson() then only print the stored results.
 */
#include "app/balance/BalanceCompare.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include <fmt/format.h>

#include "app/SaveDumpJson.h"

namespace balance {

namespace {

// Stands in for a time that was not reached. It sorts after every finite time and equals itself,
// so games that failed to get there tie with each other in the rank test.
constexpr double Never = std::numeric_limits<double>::infinity();

// One line of the comparison: its label, and how to read its value from a game. The label also
// steers the formatting in SpreadText().
struct FigureOf {
    std::string name;
    bool isTime;
    // None: the game never got there (a time) or has no such figure.
    std::function<std::optional<double>(const GameFigures&)> value;
};

// Widens a float to double and keeps "none" as none.
std::optional<double> Opt(const std::optional<float>& value) {
    return value ? std::optional<double>(*value) : std::nullopt;
}

// Lists the fixed figures first, then one arrival time per island. Both groups are needed, since
// an island known to only one of them still gets a line.
std::vector<FigureOf> FiguresOf(const std::vector<GameFigures>& run,
                                const std::vector<GameFigures>& baseline) {
    std::vector<FigureOf> figures = {
        {"World finished", true,
         [](const GameFigures& g) {
             return Opt(g.Finished());
         }},
        {"Tutorial done", true,
         [](const GameFigures& g) {
             return Opt(g.TutorialDone());
         }},
        {"Longest stretch without a purchase", false,
         [](const GameFigures& g) {
             return std::optional<double>(g.LongestWithoutPurchase().seconds);
         }},
        {"Longest stall between islands", false,
         [](const GameFigures& g) {
             // A game without a stall has no value here. As this is not a time figure, ValuesOf()
             // drops that game instead of counting it as infinite.
             const std::optional<ChainStall> stall = g.LongestChainStall();
             return stall ? std::optional<double>(stall->seconds) : std::nullopt;
         }},
        {"Ads per hour of play", false,
         [](const GameFigures& g) {
             return std::optional<double>(
                 g.PerHourOfPlay(g.CountInPlay(Tally::Interstitials) + g.CountInPlay(Tally::RewardedVideos)));
         }},
        {"Offers per hour of play", false,
         [](const GameFigures& g) {
             return std::optional<double>(g.PerHourOfPlay(g.CountInPlay(Tally::OffersShown)));
         }},
        {"Wood left", false,
         [](const GameFigures& g) {
             return std::optional<double>(g.Last().wood);
         }},
        {"Coins left", false,
         [](const GameFigures& g) {
             return std::optional<double>(g.Last().coins);
         }},
    };
    // Every island either run knew, in the order the first game to know it walked onto it.
    std::vector<std::string> islands;
    for (const auto* games : {&run, &baseline}) {
        for (const GameFigures& game : *games) {
            for (const StepTime& island : game.Islands()) {
                if (std::find(islands.begin(), islands.end(), island.step) == islands.end()) {
                    islands.push_back(island.step);
                }
            }
        }
    }
    for (const std::string& island : islands) {
        // The name is captured by copy because the list of islands ends with this function, while
        // the figures are called later.
        figures.push_back({island + " reached", true, [island](const GameFigures& g) {
                               for (const StepTime& step : g.Islands()) {
                                   if (step.step == island) {
                                       return Opt(step.time);
                                   }
                               }
                               // A game that does not know the island is treated like one that did
                               // not reach it: the test sees infinity.
                               return std::optional<double>();
                           }});
    }
    return figures;
}

// The figure's values of every game; a time never reached is infinitely late.
std::vector<double> ValuesOf(const FigureOf& figure, const std::vector<GameFigures>& games) {
    // The result can be shorter than the list of games, but only for figures that are not times.
    std::vector<double> values;
    for (const GameFigures& game : games) {
        if (const std::optional<double> value = figure.value(game)) {
            values.push_back(*value);
        } else if (figure.isTime) {
            values.push_back(Never);
        }
    }
    return values;
}

// Infinities would make the median and the slowest value meaningless, so only finite values are
// summed up. The spread's count of games then tells how many got there.
Spread FiniteSpread(const std::vector<double>& values) {
    std::vector<double> finite;
    std::copy_if(values.begin(), values.end(), std::back_inserter(finite),
                 [](double v) { return std::isfinite(v); });
    return Spread::Of(finite);
}

// Gives for example "2:26 (2:03-3:06) 7/8" when seven of eight games have a value; the count is
// left off when all have one.
std::string SpreadText(const ComparedFigure& f, const Spread& spread, int games) {
    if (spread.games == 0) {
        return fmt::format("- (0/{})", games);
    }
    const auto text = [&](double v) {
        // The format follows words in the label: "stretch" and "stall" print as clock times,
        // "left" without decimals, the rest with one. Renaming a figure can change how its numbers
        // look.
        return f.isTime || f.figure.find("stretch") != std::string::npos ||
                       f.figure.find("stall") != std::string::npos
                   ? ClockText(v)
                   : fmt::format("{:.{}f}", v, f.figure.find("left") != std::string::npos ? 0 : 1);
    };
    std::string result =
        fmt::format("{} ({}-{})", text(spread.median), text(spread.least), text(spread.most));
    return spread.games < games ? result + fmt::format(" {}/{}", spread.games, games) : result;
}

} // namespace

// Pools both sides, ranks the values and measures how far the rank sum of `a` lies from what
// chance would give. For a = {1, 2} and b = {2, 3} the ranks are 1, 2.5, 2.5 and 4, so the rank
// sum of `a` is 3.5, u is 0.5 against a mean of 2, and p comes to about 0.41.
double RankTestP(const std::vector<double>& a, const std::vector<double>& b, bool& higher) {
    higher = false;
    const double n1 = static_cast<double>(a.size());
    const double n2 = static_cast<double>(b.size());
    if (a.empty() || b.empty()) {
        return 1.0;
    }
    // Mid-ranks of the pooled values; equal values (infinities among them) share their rank.
    std::vector<std::pair<double, int>> pooled;
    for (double v : a) {
        pooled.emplace_back(v, 0);
    }
    for (double v : b) {
        pooled.emplace_back(v, 1);
    }
    std::sort(pooled.begin(), pooled.end());
    double rankSumA = 0.0;
    double ties = 0.0;
    for (std::size_t i = 0; i < pooled.size();) {
        std::size_t j = i;
        while (j < pooled.size() && pooled[j].first == pooled[i].first) {
            ++j;
        }
        // The mean of the 1-based positions i + 1 to j. Two equal values at positions 2 and 3 both
        // get 2.5.
        const double rank = (static_cast<double>(i + 1) + static_cast<double>(j)) / 2.0;
        const double t = static_cast<double>(j - i);
        // A group of t equal values adds t^3 - t, which is 0 for a value that stands alone and 6
        // for a pair.
        ties += t * t * t - t;
        for (std::size_t k = i; k < j; ++k) {
            rankSumA += pooled[k].second == 0 ? rank : 0.0;
        }
        i = j;
    }
    const double u = rankSumA - n1 * (n1 + 1.0) / 2.0;
    const double mean = n1 * n2 / 2.0;
    const double n = n1 + n2;
    // Both sides hold a value here, so n is at least 2 and the division is defined. In the example
    // this is 4 / 12 * (5 - 6 / 12) = 1.5.
    const double variance = n1 * n2 / 12.0 * ((n + 1.0) - ties / (n * (n - 1.0)));
    // Set whatever p turns out to be, so it tells a direction only and needs `moved` beside it to
    // mean anything.
    higher = u > mean;
    // When all values are equal, say no game of either side finished, the ties cancel the variance
    // to zero and z could not be computed. Such a figure has not moved.
    if (variance <= 0.0) {
        return 1.0;
    }
    // With the continuity correction.
    const double z = std::max(0.0, std::abs(u - mean) - 0.5) / std::sqrt(variance);
    // erfc(z / sqrt(2)) is the chance of a standard normal value at least z away from zero on
    // either side, which makes the test two-sided.
    return std::min(1.0, std::erfc(z / std::sqrt(2.0)));
}

BalanceComparison::BalanceComparison(const std::vector<GameFigures>& run,
                                     const std::vector<GameFigures>& baseline) {
    for (const FigureOf& figure : FiguresOf(run, baseline)) {
        const std::vector<double> ours = ValuesOf(figure, run);
        const std::vector<double> theirs = ValuesOf(figure, baseline);
        ComparedFigure compared;
        compared.figure = figure.name;
        compared.isTime = figure.isTime;
        // The spreads take the finite values while the test below takes them all, so a figure can
        // be marked as moved because fewer games got there, even with equal medians.
        compared.run = FiniteSpread(ours);
        compared.baseline = FiniteSpread(theirs);
        compared.runGames = static_cast<int>(run.size());
        compared.baselineGames = static_cast<int>(baseline.size());
        compared.p = RankTestP(ours, theirs, compared.higher);
        compared.moved = compared.p < MovedBelow;
        _figures.push_back(compared);
    }
}

std::string BalanceComparison::ToText(const std::string& baselineName) const {
    std::string text = fmt::format("Against the baseline {}: median (least-most); * moved beyond the seeds' "
                                   "spread (rank test, p < {})\n",
                                   baselineName, MovedBelow);
    text += fmt::format("{:<36} {:>30} {:>30} {:>7}\n", "figure", "this run", "baseline", "p");
    for (const ComparedFigure& f : _figures) {
        // The direction is printed only for a figure that moved; "up" means the run's values are
        // higher, which for a time is later.
        text += fmt::format("{:<36} {:>30} {:>30} {:>7.3f}{}\n", f.figure, SpreadText(f, f.run, f.runGames),
                            SpreadText(f, f.baseline, f.baselineGames), f.p,
                            f.moved ? (f.higher ? " * up" : " * down") : "");
    }
    return text;
}

std::string BalanceComparison::ToJson() const {
    SaveDumpJson json;
    json.BeginArray();
    for (const ComparedFigure& f : _figures) {
        json.BeginObject();
        json.Field("Figure", f.figure);
        SpreadJson(json, "Run", f.run);
        SpreadJson(json, "Baseline", f.baseline);
        json.Field("RunGames", f.runGames);
        json.Field("BaselineGames", f.baselineGames);
        json.Field("P", static_cast<float>(f.p));
        json.Field("Moved", f.moved);
        json.Field("Higher", f.higher);
        json.EndObject();
    }
    json.EndArray();
    return json.Text();
}

} // namespace balance
