#include "app/balance/GameFigures.h"

#include <algorithm>
#include <iterator>
#include <type_traits>

namespace balance {

void GameFigures::OnStart(const trace::TraceStart& start) {
    _started = true;
    for (const trace::TracedBuilding& building : start.buildings) {
        _steps.push_back({trace::StepName(building.kind, building.id), building.IsPriced(),
                          building.open ? std::optional<float>(start.time) : std::nullopt,
                          building.kind == BuildingKind::Island});
        ++_buildings;
        _buildingsOpen += building.open ? 1 : 0;
        if (building.IsPriced()) {
            _prices.push_back({trace::StepName(building.kind, building.id), building.wood, building.coins});
        }
    }
    _startTime = start.time;
    for (const trace::TracedUpgrade& upgrade : start.upgrades) {
        // The levels a game starts with are no step of the way.
        if (!upgrade.owned) {
            _steps.push_back({trace::StepName(upgrade.kind, upgrade.level), true, std::nullopt});
        }
    }
    if (_buildings > 0 && _buildingsOpen == _buildings) {
        _finished = start.time;
    }
    if (start.tutorialPhases > 0 && start.tutorialPhasesDone == start.tutorialPhases) {
        _tutorialDone = start.time;
    }
    _last.second = static_cast<int>(start.time);
}

void GameFigures::OnSample(const trace::TraceSample& sample) {
    _last = sample;
}

void GameFigures::OnEvent(const trace::TraceEvent& event) {
    std::visit(
        [&](const auto& e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, trace::BuildingOpened>) {
                Reach(trace::StepName(e.kind, e.id), event.time, e.kind == BuildingKind::Island);
                _openings.push_back({event.time, trace::StepName(e.kind, e.id), _last});
                if (e.paid) {
                    _purchases.push_back(event.time);
                }
                if (++_buildingsOpen == _buildings) {
                    _finished = event.time;
                }
            } else if constexpr (std::is_same_v<E, trace::UpgradeObtained>) {
                Reach(trace::StepName(e.kind, e.level), event.time, false);
                if (e.paid) {
                    _purchases.push_back(event.time);
                }
            } else if constexpr (std::is_same_v<E, trace::OfferShown>) {
                ++_offersShown;
                _tallies.emplace_back(event.time, Tally::OffersShown);
            } else if constexpr (std::is_same_v<E, trace::OfferAnswered>) {
                _offersAccepted += e.accepted ? 1 : 0;
                if (e.accepted) {
                    _tallies.emplace_back(event.time, Tally::OffersAccepted);
                }
            } else if constexpr (std::is_same_v<E, trace::AdShown>) {
                ++(e.rewardedVideo ? _rewardedVideos : _interstitials);
                _tallies.emplace_back(event.time,
                                      e.rewardedVideo ? Tally::RewardedVideos : Tally::Interstitials);
            } else if constexpr (std::is_same_v<E, trace::TutorialPhaseDone>) {
                if (e.last) {
                    _tutorialDone = event.time;
                }
            }
        },
        event.body);
}

void GameFigures::Reach(const std::string& step, float time, bool island) {
    auto it = std::find_if(_steps.begin(), _steps.end(), [&](const StepTime& s) { return s.step == step; });
    if (it == _steps.end()) {
        // Not in the world the trace started with (a building the world added later): a step still.
        _steps.push_back({step, false, time, island});
    } else if (!it->time) {
        it->time = time;
    }
}

bool GameFigures::IsAnythingLeftToBuy(float at) const {
    return std::any_of(_steps.begin(), _steps.end(),
                       [at](const StepTime& s) { return s.forSale && (!s.time || *s.time > at); });
}

Stretch GameFigures::LongestWithoutPurchase(float until) const {
    float end = std::min(until, End());
    std::vector<float> marks;
    std::copy_if(_purchases.begin(), _purchases.end(), std::back_inserter(marks),
                 [end](float time) { return time <= end; });
    // With everything bought nobody waits for anything: the stretch ends with the last purchase.
    if (!marks.empty() && !IsAnythingLeftToBuy(end)) {
        end = marks.back();
    }
    marks.push_back(end);
    Stretch longest;
    float previous = 0.0f;
    for (float mark : marks) {
        if (mark - previous > longest.seconds) {
            longest = {mark - previous, previous};
        }
        previous = mark;
    }
    return longest;
}

std::vector<Wall> GameFigures::Walls(float threshold) const {
    std::vector<Wall> walls;
    if (!_started) {
        return walls;
    }
    const auto add = [&](float from, float to, std::string waitingFor, bool passed,
                         const trace::TraceSample& held) {
        if (to - from > threshold) {
            walls.push_back(
                {from, to - from, std::move(waitingFor), passed, held.level, held.wood, held.coins});
        }
    };
    float previous = _startTime;
    for (const Opening& opening : _openings) {
        add(previous, opening.time, opening.step, true, opening.before);
        previous = opening.time;
    }
    if (!Finished()) {
        // The cheapest building still closed, its coins at the exchange's plain rate of two wood
        // a coin: what a player saves up for next.
        const Price* cheapest = nullptr;
        for (const Price& price : _prices) {
            const auto step = std::find_if(_steps.begin(), _steps.end(),
                                           [&](const StepTime& s) { return s.step == price.step; });
            const bool closed = step == _steps.end() || !step->time;
            if (closed &&
                (!cheapest || price.wood + 2 * price.coins < cheapest->wood + 2 * cheapest->coins)) {
                cheapest = &price;
            }
        }
        add(previous, End(), cheapest ? cheapest->step : "-", false, _last);
    }
    return walls;
}

std::optional<float> GameFigures::Finished() const {
    return _buildings > 0 && _buildingsOpen >= _buildings ? _finished : std::nullopt;
}

int GameFigures::CountInPlay(Tally tally) const {
    const float end = PlayEnd();
    return static_cast<int>(std::count_if(_tallies.begin(), _tallies.end(), [&](const auto& t) {
        return t.second == tally && t.first <= end;
    }));
}

double GameFigures::PerHourOfPlay(int count) const {
    const float end = PlayEnd();
    return end > 0.0f ? count * 3600.0 / end : 0.0;
}

std::vector<StepTime> GameFigures::Islands() const {
    std::vector<StepTime> islands;
    for (const StepTime& step : _steps) {
        if (step.island) {
            islands.push_back(step);
        }
    }
    std::stable_sort(islands.begin(), islands.end(), [](const StepTime& a, const StepTime& b) {
        if (a.time.has_value() != b.time.has_value()) {
            return a.time.has_value();
        }
        return a.time && *a.time < *b.time;
    });
    return islands;
}

std::optional<ChainStall> GameFigures::LongestChainStall() const {
    const std::vector<StepTime> islands = Islands();
    if (islands.size() < 2 || !islands.front().time) {
        return std::nullopt;
    }
    ChainStall longest{-1.0f, 0.0f, {}, true};
    for (std::size_t i = 1; i < islands.size(); ++i) {
        const float from = *islands[i - 1].time;
        const bool reached = islands[i].time.has_value();
        const float seconds = (reached ? *islands[i].time : End()) - from;
        if (seconds > longest.seconds) {
            longest = {seconds, from, islands[i].step, reached};
        }
        if (!reached) {
            break;
        }
    }
    return longest;
}

} // namespace balance
