#pragma once

#include <string>
#include <vector>

#include "app/balance/BalanceReport.h"
#include "app/balance/GameFigures.h"

// A run beside a previous one, figure by figure: the median and spread of each, and whether the
// figure moved by more than the games' own spread explains.
namespace balance {

struct ComparedFigure {
    std::string figure;
    // Time figures: a game that never got there counts as later than any that did.
    bool isTime = false;
    Spread run;
    Spread baseline;
    int runGames = 0;
    int baselineGames = 0;
    // Two-sided p of the rank test (Mann-Whitney U); 1 when either side has no game.
    double p = 1.0;
    // The run's games lie higher than the baseline's (later, more).
    bool higher = false;
    bool moved = false;
};

// Below this p a figure counts as moved: one figure in twenty moves this far by the seeds alone.
inline constexpr double MovedBelow = 0.05;

// Two-sided p of the Mann-Whitney U test (normal approximation with the ties' correction);
// infinity ranks above every number. Also sets `higher` when `a` lies above `b`.
double RankTestP(const std::vector<double>& a, const std::vector<double>& b, bool& higher);

class BalanceComparison {
public:
    BalanceComparison(const std::vector<GameFigures>& run, const std::vector<GameFigures>& baseline);

    std::string ToText(const std::string& baselineName) const;
    std::string ToJson() const;
    const std::vector<ComparedFigure>& Figures() const { return _figures; }

private:
    std::vector<ComparedFigure> _figures;
};

} // namespace balance
