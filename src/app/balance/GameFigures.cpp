/*
 * Turns the trace of one bot game into figures, saves them as text, and answers questions about
 * pacing from them. OnStart lays down the steps and building counts, then OnSample and OnEvent
 * update them as the game goes on, so the start must come first and the rest in time order.
 * SavedText and Load carry the same state through a file, with FigureLines splitting and checking
 * the text. The queries below them work from the recorded lists alone, so a loaded game answers
 * like a played one.
 */
#include "app/balance/GameFigures.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include <fmt/format.h>

#include "app/AppOptions.h"
#include <iterator>
#include <type_traits>

namespace balance {

namespace {

// "-" for none; a float as the shortest text that reads back to it.
std::string OptionalText(const std::optional<float>& value) {
    return value ? fmt::format("{}", *value) : "-";
}

// Nine words in the order ReadSample takes them; a change to one needs the same change in the
// other. The tool is saved as its enum number, so renumbering DigToolKind changes what saved files
// mean.
std::string SampleText(const trace::TraceSample& s) {
    return fmt::format("{} {} {} {} {} {} {} {} {}", s.second, s.level, s.experience, s.wood, s.coins, s.drop,
                       s.openBuildings, static_cast<int>(s.tool), s.paused ? 1 : 0);
}

trace::TraceSample ReadSample(const FigureLines& lines, std::istream& words) {
    trace::TraceSample s;
    s.second = static_cast<int>(lines.Integer(words));
    s.level = static_cast<int>(lines.Integer(words));
    s.experience = static_cast<int>(lines.Integer(words));
    s.wood = static_cast<int>(lines.Integer(words));
    s.coins = static_cast<int>(lines.Integer(words));
    s.drop = static_cast<int>(lines.Integer(words));
    s.openBuildings = static_cast<int>(lines.Integer(words));
    s.tool = static_cast<DigToolKind>(lines.Integer(words));
    s.paused = lines.Integer(words) != 0;
    return s;
}

} // namespace

// The stream is held by reference and must outlive the reader. One line is read ahead at once, so
// that the end of the input is known before a caller asks for a line.
FigureLines::FigureLines(std::istream& in, std::string name) : _in(in), _name(std::move(name)) {
    ReadAhead();
}

void FigureLines::ReadAhead() {
    _more = static_cast<bool>(std::getline(_in, _ahead));
}

std::string FigureLines::Next() {
    if (!_more) {
        Fail("cut short");
    }
    // The count moves with the line handed out, not with the one read ahead, so Fail names the
    // line the caller is working on.
    ++_line;
    std::string line = std::move(_ahead);
    ReadAhead();
    return line;
}

// It throws in every case, which is why callers carry on after it without a return and may
// dereference what they have just checked.
void FigureLines::Fail(const std::string& what) const {
    throw UserError(fmt::format("{}: line {}: {}", _name, _line, what));
}

std::string FigureLines::Word(std::istream& words) const {
    std::string word;
    if (!(words >> word)) {
        Fail("a word is missing");
    }
    return word;
}

std::optional<float> FigureLines::OptionalFloat(std::istream& words) const {
    const std::string word = Word(words);
    if (word == "-") {
        return std::nullopt;
    }
    char* end = nullptr;
    const float value = std::strtof(word.c_str(), &end);
    // The number must use up the whole word: "12x" stops at the x and is refused instead of being
    // read as 12.
    if (end != word.c_str() + word.size()) {
        Fail("not a number: " + word);
    }
    return value;
}

// Here "-" is refused, since the figure must have a value.
float FigureLines::Float(std::istream& words) const {
    const std::optional<float> value = OptionalFloat(words);
    if (!value) {
        Fail("a number is missing");
    }
    return *value;
}

long FigureLines::Integer(std::istream& words) const {
    const std::string word = Word(words);
    char* end = nullptr;
    const long value = std::strtol(word.c_str(), &end, 10);
    // A fraction fails here too: "3.5" stops at the point.
    if (end != word.c_str() + word.size()) {
        Fail("not a whole number: " + word);
    }
    return value;
}

// The "game" line must come first and "end" last, as Load relies on both. Lines of one kind keep
// the order of their list. Step names are read back as single words, so they must hold no spaces.
std::string GameFigures::SavedText() const {
    std::string text =
        fmt::format("game {} {} {} {} {} {} {} {} {} {} {}\n", _seed, _started ? 1 : 0, _buildings,
                    _buildingsOpen, OptionalText(_finished), OptionalText(_tutorialDone), _startTime,
                    _interstitials, _rewardedVideos, _offersShown, _offersAccepted);
    text += "last " + SampleText(_last) + "\n";
    for (const StepTime& step : _steps) {
        text += fmt::format("step {} {} {} {}\n", step.step, step.forSale ? 1 : 0, step.island ? 1 : 0,
                            OptionalText(step.time));
    }
    for (const float time : _purchases) {
        text += fmt::format("purchase {}\n", time);
    }
    for (const auto& [time, tally] : _tallies) {
        text += fmt::format("tally {} {}\n", time, static_cast<int>(tally));
    }
    for (const Opening& opening : _openings) {
        text += fmt::format("opening {} {} {}\n", opening.time, opening.step, SampleText(opening.before));
    }
    for (const Price& price : _prices) {
        text += fmt::format("price {} {} {}\n", price.step, price.wood, price.coins);
    }
    return text + "end\n";
}

GameFigures GameFigures::Load(FigureLines& lines) {
    std::istringstream head(lines.Next());
    if (lines.Word(head) != "game") {
        lines.Fail("a game's figures begin with \"game\"");
    }
    const long seed = lines.Integer(head);
    // Checked while still signed: cast to the unsigned seed, -1 would become a huge number.
    if (seed < 0) {
        lines.Fail("a seed is 0 or more");
    }
    GameFigures game(static_cast<std::uint64_t>(seed));
    game._started = lines.Integer(head) != 0;
    game._buildings = static_cast<int>(lines.Integer(head));
    game._buildingsOpen = static_cast<int>(lines.Integer(head));
    game._finished = lines.OptionalFloat(head);
    game._tutorialDone = lines.OptionalFloat(head);
    game._startTime = lines.Float(head);
    game._interstitials = static_cast<int>(lines.Integer(head));
    game._rewardedVideos = static_cast<int>(lines.Integer(head));
    game._offersShown = static_cast<int>(lines.Integer(head));
    game._offersAccepted = static_cast<int>(lines.Integer(head));
    // The loop ends at "end" or by a throw. A file cut off inside a game runs out of lines in
    // Next, so half a game is never returned.
    for (;;) {
        std::istringstream words(lines.Next());
        const std::string kind = lines.Word(words);
        if (kind == "end") {
            return game;
        }
        if (kind == "last") {
            game._last = ReadSample(lines, words);
        } else if (kind == "step") {
            StepTime step;
            step.step = lines.Word(words);
            step.forSale = lines.Integer(words) != 0;
            step.island = lines.Integer(words) != 0;
            step.time = lines.OptionalFloat(words);
            game._steps.push_back(step);
        } else if (kind == "purchase") {
            game._purchases.push_back(lines.Float(words));
        } else if (kind == "tally") {
            const float time = lines.Float(words);
            const long tally = lines.Integer(words);
            // The cast itself checks nothing, so the number is held to the range up to
            // OffersAccepted first. A tally numbered above that would need this bound raised.
            if (tally < 0 || tally > static_cast<long>(Tally::OffersAccepted)) {
                lines.Fail("no such tally");
            }
            game._tallies.emplace_back(time, static_cast<Tally>(tally));
        } else if (kind == "opening") {
            Opening opening;
            opening.time = lines.Float(words);
            opening.step = lines.Word(words);
            opening.before = ReadSample(lines, words);
            game._openings.push_back(opening);
        } else if (kind == "price") {
            Price price;
            price.step = lines.Word(words);
            price.wood = static_cast<int>(lines.Integer(words));
            price.coins = static_cast<int>(lines.Integer(words));
            game._prices.push_back(price);
        } else {
            // An unknown kind stops the load rather than being skipped, so no figure is dropped
            // silently.
            lines.Fail("unknown line: " + kind);
        }
    }
}

void GameFigures::OnStart(const trace::TraceStart& start) {
    _started = true;
    for (const trace::TracedBuilding& building : start.buildings) {
        // A building open from the start counts as reached at the start time. One without a price
        // is a step too, but not for sale, so IsAnythingLeftToBuy passes over it.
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
    // With everything open already, no later opening would set the finish, so it is set here. The
    // check for more than zero keeps a world without buildings from counting as finished.
    if (_buildings > 0 && _buildingsOpen == _buildings) {
        _finished = start.time;
    }
    if (start.tutorialPhases > 0 && start.tutorialPhasesDone == start.tutorialPhases) {
        _tutorialDone = start.time;
    }
    // A game that ends before its first sample still has its start second in the last sample.
    _last.second = static_cast<int>(start.time);
}

void GameFigures::OnSample(const trace::TraceSample& sample) {
    // One sample is kept, the newest. OnEvent copies it into an opening as the state before it, so
    // samples must arrive in step with the events.
    _last = sample;
}

void GameFigures::OnEvent(const trace::TraceEvent& event) {
    // The visitor picks its branch by the event's type at compile time; a type with no branch here
    // changes nothing.
    std::visit(
        [&](const auto& e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, trace::BuildingOpened>) {
                Reach(trace::StepName(e.kind, e.id), event.time, e.kind == BuildingKind::Island);
                _openings.push_back({event.time, trace::StepName(e.kind, e.id), _last});
                if (e.paid) {
                    _purchases.push_back(event.time);
                }
                // The count starts from the buildings already open. With 5 buildings and 2 open at
                // the start, the third opening brings it to 5 and sets the finish.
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
                // Earlier phases leave the time unset, so a tutorial broken off halfway has none.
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
        // The first time stays: reaching a step again, or one held from the start, does not move
        // it.
        it->time = time;
    }
}

// This looks at the state at the given time, not at the end of the game: a step bought at 900 s is
// still left at 600 s, but no longer at 900 s.
bool GameFigures::IsAnythingLeftToBuy(float at) const {
    return std::any_of(_steps.begin(), _steps.end(),
                       [at](const StepTime& s) { return s.forSale && (!s.time || *s.time > at); });
}

// The gaps run from 0 through each purchase to the end. With purchases at 100, 250 and 700, an end
// of 1000 and something left to buy, they are 100, 150, 450 and 300, so the result is 450 s from
// 250. Without a purchase the whole time is one gap.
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
        // Of equally long gaps the earliest is kept, as a later one must be longer to replace it.
        if (mark - previous > longest.seconds) {
            longest = {mark - previous, previous};
        }
        previous = mark;
    }
    return longest;
}

// A wall is a gap between building openings longer than the threshold, counted from the start
// time. With a threshold of 300, a start at 0 and openings at 200 and 650, the first gap of 200 is
// none and the second is a wall of 450 s from 200, waiting for the building opened at 650.
// Upgrades do not break a gap.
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
    // An unfinished game has one more gap, from the last opening to its end, with no opening to
    // name it. It is marked as not passed and carries what the last sample held.
    if (!Finished()) {
        // The cheapest building still closed, its coins at the exchange's plain rate of two wood
        // a coin: what a player saves up for next.
        const Price* cheapest = nullptr;
        for (const Price& price : _prices) {
            const auto step = std::find_if(_steps.begin(), _steps.end(),
                                           [&](const StepTime& s) { return s.step == price.step; });
            const bool closed = step == _steps.end() || !step->time;
            // With 30 wood and 10 coins a building weighs 50, with 40 wood and 4 coins 48, so the
            // second is chosen. On a tie the one listed first stays.
            if (closed &&
                (!cheapest || price.wood + 2 * price.coins < cheapest->wood + 2 * cheapest->coins)) {
                cheapest = &price;
            }
        }
        // When no priced building is closed there is nothing to name, and "-" stands in.
        add(previous, End(), cheapest ? cheapest->step : "-", false, _last);
    }
    return walls;
}

std::optional<float> GameFigures::Finished() const {
    return _buildings > 0 && _buildingsOpen >= _buildings ? _finished : std::nullopt;
}

// A tally at the very moment play ends still counts.
int GameFigures::CountInPlay(Tally tally) const {
    const float end = PlayEnd();
    return static_cast<int>(std::count_if(_tallies.begin(), _tallies.end(), [&](const auto& t) {
        return t.second == tally && t.first <= end;
    }));
}

double GameFigures::PerHourOfPlay(int count) const {
    const float end = PlayEnd();
    // 6 events in 1800 s of play give 12 an hour. Play of no length gives 0 instead of a division
    // by zero.
    return end > 0.0f ? count * 3600.0 / end : 0.0;
}

std::vector<StepTime> GameFigures::Islands() const {
    std::vector<StepTime> islands;
    for (const StepTime& step : _steps) {
        if (step.island) {
            islands.push_back(step);
        }
    }
    // Reached islands come first by time, the others after them in their listed order.
    // LongestChainStall depends on this.
    std::stable_sort(islands.begin(), islands.end(), [](const StepTime& a, const StepTime& b) {
        if (a.time.has_value() != b.time.has_value()) {
            return a.time.has_value();
        }
        // Both have a time here or neither does. Two without one compare as equal, which the sort
        // needs and which keeps their order.
        return a.time && *a.time < *b.time;
    });
    return islands;
}

// The longest wait from one island to the next. With islands at 0, 400 and 1500, a fourth never
// reached and an end at 2000, the waits are 400, 1100 and 500, so the result is 1100 s from 400.
// It takes two islands and a first one reached to have a wait at all.
std::optional<ChainStall> GameFigures::LongestChainStall() const {
    const std::vector<StepTime> islands = Islands();
    if (islands.size() < 2 || !islands.front().time) {
        return std::nullopt;
    }
    // Starting below zero lets even a wait of 0 s be recorded, as when all islands are open from
    // the start.
    ChainStall longest{-1.0f, 0.0f, {}, true};
    for (std::size_t i = 1; i < islands.size(); ++i) {
        const float from = *islands[i - 1].time;
        const bool reached = islands[i].time.has_value();
        const float seconds = (reached ? *islands[i].time : End()) - from;
        if (seconds > longest.seconds) {
            longest = {seconds, from, islands[i].step, reached};
        }
        // The islands after this one have no time either, and the next pass would dereference this
        // one's. The time up to the end is thus counted once, for the first island not reached.
        if (!reached) {
            break;
        }
    }
    return longest;
}

} // namespace balance
