/*
 * Tunes a world's free values so that the bot's games miss the wanted time limits by as little as
 * possible. ParseTargets() reads limits and bounds, Tune() varies one value at a time, and Search
 * writes each candidate world to a folder, plays it and keeps its figures for Judge() to score.
 * Candidates play the same run of seeds, so they are compared on equal terms. The list from
 * TuneTargets::Personas() is the shared index: persona p has its games at place p in Search and in
 * Judge(). TuneResult prints the outcome against the same targets.
 */
#include "app/balance/BalanceTune.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <map>
#include <optional>
#include <sstream>
#include <system_error>

#include "app/AppOptions.h"
#include "app/balance/BalanceRun.h"
#include "app/balance/PlayAtOnce.h"
#include "core/EnumNames.h"
#include "engine/platform/AtomicFile.h"
#include "models/UpgradeKind.h"
#include "persistence/GameConfigDocument.h"
#include "persistence/GameConfigService.h"
#include "world/BuildingKind.h"
#include "world/ResourceKind.h"

namespace balance {

namespace {

// A game that never got somewhere counts as its length and a minute more per step of the world it
// never reached, so that of two worlds neither finishes, the one that got further scores better.
float NotReached(const GameFigures& game) {
    const auto missing = std::count_if(game.Steps().begin(), game.Steps().end(),
                                       [](const StepTime& step) { return !step.time; });
    // A game that ended at 7200 s with three steps missing counts as 7200 + 3 * 60 = 7380 s.
    return game.End() + 60.0f * static_cast<float>(missing);
}

// False when the game never got to what the target measures and Measure() gave NotReached().
bool Reached(const Target& target, const GameFigures& game) {
    switch (target.kind) {
    case TargetKind::Finish:
    case TargetKind::VideosPay:
        return game.Finished().has_value();
    case TargetKind::Tutorial:
        return game.TutorialDone().has_value();
    case TargetKind::Reach:
        return std::any_of(game.Steps().begin(), game.Steps().end(),
                           [&](const StepTime& step) { return step.step == target.step && step.time; });
    case TargetKind::Stall:
    case TargetKind::Wall:
        // A game without a stall or a wall measures 0, which is a real figure and not a penalty.
        return true;
    }
    return true;
}

// An even count gives the mean of the two middle values: 60, 100, 200 and 900 give 150. The values
// come as a copy, so sorting them leaves the caller's order alone.
float Median(std::vector<float> values) {
    if (values.empty()) {
        return 0.0f;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0f;
}

// The text must match exactly, case included. Nullopt lets ValueIn() go on to the next kind of
// record.
template <typename Enum> std::optional<Enum> EnumNamed(std::string_view name) {
    for (const auto& [value, text] : EnumNames<Enum>::Entries) {
        if (text == name) {
            return value;
        }
    }
    return std::nullopt;
}

// "Bridge-3" into its kind name and number.
bool SplitStep(const std::string& step, std::string& kind, int& number) {
    // The last dash splits, so a kind name may hold dashes itself. Both parts are needed: "-3" and
    // "Bridge-" are refused.
    const std::size_t dash = step.rfind('-');
    if (dash == std::string::npos || dash == 0 || dash + 1 == step.size()) {
        return false;
    }
    kind = step.substr(0, dash);
    const std::string digits = step.substr(dash + 1);
    // Nine digits at most, since 999999999 still fits an int and std::stoi cannot overflow on it.
    // A sign is refused as well.
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        digits.size() > 9) {
        return false;
    }
    number = std::stoi(digits);
    return true;
}

// Where a free value lives in the world; null when the world has none of that name.
int* ValueIn(GameConfig& world, const std::string& name) {
    // The exchange rates are single values of the world without a number, so they are settled
    // before the name is split into kind and number.
    if (name == "exchange.wood" || name == "exchange.coins") {
        std::optional<int>& rate = name == "exchange.wood" ? world.ExchangeWoodRate : world.ExchangeCoinRate;
        // The game's own lot when the document leaves it out.
        if (!rate) {
            rate = name == "exchange.wood" ? 10 : 5;
        }
        // The pointer leads into the optional. A rate filled in above stays in the world even if
        // the caller only reads it, which matters to ReadValue().
        return &*rate;
    }
    // The other names have the form Kind-Number.field: "Bridge-3.wood" gives the kind Bridge, the
    // number 3 and the field wood. Kind and field together choose the list to search, and a pair
    // that fits none of them ends in null.
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) {
        return nullptr;
    }
    const std::string field = name.substr(dot + 1);
    std::string kind;
    int number = 0;
    if (!SplitStep(name.substr(0, dot), kind, number)) {
        return nullptr;
    }
    if (const auto building = EnumNamed<BuildingKind>(kind);
        building && (field == "wood" || field == "coins")) {
        const ResourceKind paid = field == "wood" ? ResourceKind::Wood : ResourceKind::Coins;
        for (BuildingConfig& record : world.Buildings) {
            if (record.Kind == static_cast<int>(*building) && record.Id == number) {
                // Only a cost the building already has can be tuned. Without a record for this
                // resource the result is null, and no cost is added.
                for (ResourceConfig& cost : record.Costs) {
                    if (cost.Kind == static_cast<int>(paid)) {
                        return &cost.Amount;
                    }
                }
            }
        }
        return nullptr;
    }
    if (const auto resource = EnumNamed<ResourceKind>(kind); resource && field == "amount") {
        for (ResourceConfig& record : world.Resources) {
            if (record.Kind == static_cast<int>(*resource) && record.Id == number) {
                return &record.Amount;
            }
        }
        return nullptr;
    }
    // Upgrades are found by their level, where buildings and resources go by their Id:
    // "AxeForce-2.price" is the price of level 2.
    if (const auto upgrade = EnumNamed<UpgradeKind>(kind); upgrade && field == "price") {
        for (UpgradeConfig& record : world.Upgrades) {
            if (record.Kind == static_cast<int>(*upgrade) && record.Level == number) {
                return &record.Price;
            }
        }
    }
    return nullptr;
}

// Fractions of a second are dropped and hours are not split off: 247.9 gives 4:07 and 7200 gives
// 120:00.
std::string Minutes(float seconds) {
    return fmt::format("{}:{:02}", static_cast<int>(seconds) / 60, static_cast<int>(seconds) % 60);
}

// Which games never got there: their figure is a penalty, not a time.
std::string Unreached(const TargetResult& before, const TargetResult& after, int games) {
    // No note when all games of both standings got there, so the row in ToText() ends after its
    // figures.
    if (!before.unreached && !after.unreached) {
        return "";
    }
    return fmt::format("   never in {}/{} -> {}/{} games", before.unreached, games, after.unreached, games);
}

// Median and limit stay in seconds here, unlike in ToText(). A target is met when its miss is 0,
// so a median right on the limit counts as met.
std::string ResultJson(const TargetResult& result) {
    return fmt::format("{{\"median\": {}, \"limit\": {}, \"met\": {}, \"unreached\": {}}}", result.median,
                       result.limit, result.miss > 0.0f ? "false" : "true", result.unreached);
}

std::string JsonText(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + "\"";
}

// A candidate world: its free values and the games it played so far, per persona.
struct Candidate {
    // One value per entry of TuneTargets::free, in that order. The same list is the candidate's
    // key in Search.
    std::vector<int> values;
    std::filesystem::path content;
    // First by persona, then by seed: games[p][i] was played on seed FirstSeed() + i. Play() only
    // appends, and comparing candidates on the same seeds depends on this order.
    std::vector<std::vector<GameFigures>> games;
};

// Keeps each candidate with its games for as long as the search lives, so values that come up
// again in a later round cost only the games they still lack. Targets, world and options are held
// by reference and must outlive it. Only the lambda in Play() runs on several threads. Get() and
// World() change shared members without a lock and must stay outside that lambda.
class Search {
public:
    Search(const TuneTargets& targets, const GameConfig& world, const TuneOptions& options)
        : _targets(targets), _world(world), _options(options), _personas(targets.Personas()) {}

    // Plays what each candidate lacks of `count` games per persona, every game on a thread of its own.
    void Play(const std::vector<std::vector<int>>& which, int count) {
        struct Task {
            Candidate* candidate;
            std::size_t persona;
            std::uint64_t seed;
        };
        std::vector<Task> tasks;
        for (const std::vector<int>& values : which) {
            // The address taken here stays good while later turns of the loop add candidates,
            // because a std::map does not move its elements.
            Candidate& candidate = Get(values);
            for (std::size_t p = 0; p < _personas.size(); ++p) {
                // With 8 games played and 16 asked for, only the offsets 8 to 15 are queued, and a
                // candidate with enough games queues none. The sets in `which` must differ from
                // each other, or the same seeds would be queued twice.
                const std::size_t have = candidate.games[p].size();
                for (std::size_t i = have; i < static_cast<std::size_t>(count); ++i) {
                    tasks.push_back({&candidate, p, FirstSeed() + i});
                }
            }
        }
        // One slot per task, so the threads write to separate elements. The candidates' own lists
        // are filled afterwards, on the calling thread.
        std::vector<std::optional<GameFigures>> played(tasks.size());
        PlayAtOnce(tasks.size(), _options.jobs, [&](std::size_t i) {
            BalanceRunOptions run;
            // Candidates and personas share their seeds, and a game empties its directory before
            // it starts. With both names in the path, games running at once do not remove each
            // other's files.
            run.out = _options.out / "games" / tasks[i].candidate->content.filename() /
                      _personas[tasks[i].persona].Name();
            run.contentDir = tasks[i].candidate->content;
            // One seed per run, so the list that comes back holds exactly one game.
            run.seeds = 1;
            run.firstSeed = tasks[i].seed;
            run.seconds = _targets.seconds;
            run.persona = _personas[tasks[i].persona];
            played[i].emplace(std::move(PlayGames(run).front()));
            // Only the figures are wanted: the traces of thousands of games would fill the disk.
            std::error_code ec;
            // With an error code, a directory that cannot be removed does not end the search.
            std::filesystem::remove_all(GameDirectory(run.out, tasks[i].seed), ec);
        });
        for (std::size_t i = 0; i < tasks.size(); ++i) {
            // Tasks of one candidate and persona come in the order of their seeds.
            tasks[i].candidate->games[tasks[i].persona].push_back(std::move(*played[i]));
        }
        _played += static_cast<int>(tasks.size());
    }

    // Plays only what is still missing, so asking for the standing of a candidate that got far in
    // the search is cheap.
    Standing StandingOf(const std::vector<int>& values, int count) {
        Play({values}, count);
        return Judge(_targets, Get(values).games, count);
    }

    // Successive halving over the candidates, all on the same seeds: each rung drops the worse half
    // and the survivors play twice as many games. Ties keep the earlier candidate (the current
    // world comes first), so a value moves only on evidence.
    std::vector<int> Halve(std::vector<std::vector<int>> field) {
        // With 8 games set and five candidates, five play 8 games, three play 16 and two play 32.
        // Earlier games count towards the next rung, so a survivor adds 8 and then 16. A field of
        // one comes back without a game being played.
        int count = _targets.games;
        while (field.size() > 1) {
            Play(field, count);
            std::vector<std::pair<float, std::size_t>> ranked;
            for (std::size_t i = 0; i < field.size(); ++i) {
                // Passing `count` matters: a candidate met in an earlier round may have more games
                // than its rivals, and only the first `count` seeds are compared.
                ranked.emplace_back(Judge(_targets, Get(field[i]).games, count).objective, i);
            }
            std::stable_sort(ranked.begin(), ranked.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            // The half is rounded up but stays below the size of any field of two or more, so the
            // loop ends: 5, 3, 2, 1.
            const std::size_t keep = field.size() == 2 ? 1 : (field.size() + 1) / 2;
            std::vector<std::size_t> kept;
            for (std::size_t i = 0; i < keep; ++i) {
                kept.push_back(ranked[i].second);
            }
            // Back from rank order to field order. The next rung settles ties by position, so the
            // current world has to stay in front for as long as it survives.
            std::sort(kept.begin(), kept.end());
            std::vector<std::vector<int>> survivors;
            for (std::size_t i : kept) {
                survivors.push_back(field[i]);
            }
            field = std::move(survivors);
            count *= 2;
        }
        return field.front();
    }

    int Played() const { return _played; }
    // Each search seed has a block of 100000 game seeds: seed 1 starts at 1 and seed 2 at 100001.
    // With at most 1000 games set, the search and the report reach 4000 per persona, well inside
    // the block. Search seeds count from 1.
    std::uint64_t FirstSeed() const { return (_options.seed - 1) * 100000 + 1; }
    // Starts from the given world on each call, so candidates do not build on one another. The
    // reference leads to `_written`, which the next call overwrites, also when that call comes
    // from Get() for a new candidate. Use or copy the result before then.
    const GameConfig& World(const std::vector<int>& values) {
        GameConfig world = _world;
        for (std::size_t i = 0; i < values.size(); ++i) {
            WriteValue(world, _targets.free[i].name, values[i]);
        }
        GameConfigService::SortById(world);
        _written = std::move(world);
        return _written;
    }

private:
    // A new candidate has its world written to disk before it is returned, so the games can start
    // from its folder at once.
    Candidate& Get(const std::vector<int>& values) {
        auto found = _candidates.find(values);
        if (found != _candidates.end()) {
            return found->second;
        }
        Candidate candidate;
        candidate.values = values;
        candidate.games.resize(_personas.size());
        // Nothing is ever erased from the map, so its size plus one is a folder number not used
        // before in this search.
        candidate.content = _options.out / "candidates" / std::to_string(_candidates.size() + 1);
        WriteContent(candidate.content, World(values));
        return _candidates.emplace(values, std::move(candidate)).first->second;
    }

    void WriteContent(const std::filesystem::path& folder, const GameConfig& world) const {
        WriteContentFolder(folder, _options.contentDir, world);
    }

    const TuneTargets& _targets;
    const GameConfig& _world;
    const TuneOptions& _options;
    std::vector<autoplay::Persona> _personas;
    std::map<std::vector<int>, Candidate> _candidates;
    GameConfig _written;
    int _played = 0;
};

// The candidate values of one free value in a round: the current one first, then steps of a factor
// of two, narrowing each round, inside the bounds.
std::vector<int> Neighbours(int current, const FreeValue& free, int round) {
    std::vector<int> values{current};
    // The step is 2 in round 0, about 1.41 in round 1 and 1.19 in round 2. From 10, round 0 tries
    // 5, 7, 14 and 20, and round 1 tries 7, 8, 12 and 14.
    const double step = std::pow(2.0, 1.0 / std::pow(2.0, round));
    const double span = static_cast<double>(free.most - free.least);
    std::vector<double> tries;
    if (current > 0) {
        for (double factor : {1.0 / step, 1.0 / std::sqrt(step), std::sqrt(step), step}) {
            tries.push_back(current * factor);
        }
    } else {
        // A factor cannot move a 0, so shares of the range are added instead. With bounds 0 to 80,
        // round 0 tries 10, 20 and 40, and round 1 tries 5, 10 and 20.
        for (double share : {0.125, 0.25, 0.5}) {
            tries.push_back(current + span * share / (round + 1));
        }
    }
    for (double value : tries) {
        // Rounding and clamping can make tries fall together, and only new numbers are kept, so no
        // candidate enters a field twice. From 1, round 0 leaves just 1 and 2, because 0.5 and
        // 1.41 both round to 1.
        const int whole = static_cast<int>(
            std::clamp(std::lround(value), static_cast<long>(free.least), static_cast<long>(free.most)));
        if (std::find(values.begin(), values.end(), whole) == values.end()) {
            values.push_back(whole);
        }
    }
    return values;
}

} // namespace

// Empties the folder and builds it anew, so it must hold nothing worth keeping. Everything but
// GameConfig.dat becomes a link into `contentDir`, which has to stay in place for as long as the
// folder is used.
void WriteContentFolder(const std::filesystem::path& folder, const std::filesystem::path& contentDir,
                        const GameConfig& world) {
    std::error_code ec;
    // Must come before the removal below, which would delete the world the search starts from. It
    // compares the directories themselves, so a different spelling of the same path is caught too.
    if (std::filesystem::equivalent(folder, contentDir, ec)) {
        throw UserError("Cannot write the tuned world over the world it starts from: " + folder.string());
    }
    // Links left by an earlier run go as links: remove_all does not follow them into the content
    // they point to.
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        throw UserError("Cannot use the folder " + folder.string() + ": " + ec.message());
    }
    // The scene, models and sounds stay the world's own: linked, not copied.
    for (const auto& entry : std::filesystem::directory_iterator(contentDir)) {
        if (entry.path().filename() != "GameConfig.dat") {
            // The target is made absolute because a relative one would be looked up from the
            // folder that holds the link. A subdirectory becomes a single link.
            std::filesystem::create_symlink(std::filesystem::absolute(entry.path()),
                                            folder / entry.path().filename());
        }
    }
    const std::string text = GameConfigDocument::Format(world);
    std::string reason;
    if (!engine::WriteFileAtomically(folder / "GameConfig.dat", text.data(), text.size(), &reason)) {
        throw std::runtime_error("Cannot write " + (folder / "GameConfig.dat").string() + ": " + reason);
    }
}

// Serves as the row's label in both the text and the JSON. The videos-pay target has no limit to
// print, since its limit is the decliner's median and is known only after playing.
std::string Target::Describe() const {
    switch (kind) {
    case TargetKind::Finish:
        return fmt::format("finish {} <= {}", persona.Name(), Minutes(seconds));
    case TargetKind::Stall:
        return fmt::format("stall {} <= {}", persona.Name(), Minutes(seconds));
    case TargetKind::Wall:
        return fmt::format("wall {} <= {}", persona.Name(), Minutes(seconds));
    case TargetKind::Tutorial:
        return fmt::format("tutorial {} <= {}", persona.Name(), Minutes(seconds));
    case TargetKind::Reach:
        return fmt::format("reach {} {} <= {}", persona.Name(), step, Minutes(seconds));
    case TargetKind::VideosPay:
        return "videos-pay watcher <= decliner";
    }
    return "";
}

// Each persona kind appears once, in the order of first mention. A finish target for the watcher
// followed by videos-pay gives watcher and decliner, and the watcher's games serve both targets.
// Games are looked up by position in this list, so changing the order here must not depend on
// anything but the targets.
std::vector<autoplay::Persona> TuneTargets::Personas() const {
    std::vector<autoplay::Persona> personas;
    auto add = [&](autoplay::Persona persona) {
        if (std::none_of(personas.begin(), personas.end(),
                         [&](const autoplay::Persona& p) { return p.kind == persona.kind; })) {
            personas.push_back(persona);
        }
    };
    for (const Target& target : targets) {
        if (target.kind == TargetKind::VideosPay) {
            add({autoplay::PersonaKind::Watcher});
            add({autoplay::PersonaKind::Decliner});
        } else {
            add(target.persona);
        }
    }
    return personas;
}

// Reads one setting per line and throws a UserError with file name and line number at the first
// mistake. Settings left out keep the defaults of TuneTargets, and a second games, rounds or
// seconds line replaces the first. Whether the free values and steps exist in the world is not
// known here: ReadValue() and Measure() find that out.
TuneTargets ParseTargets(const std::string& text, const std::string& fileName) {
    TuneTargets targets;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& what) {
        throw UserError(fmt::format("{}:{}: {}", fileName, number, what));
    };
    auto whole = [&](const std::string& word, const char* what) {
        std::size_t used = 0;
        long value = 0;
        try {
            value = std::stol(word, &used);
        } catch (const std::logic_error&) {
            used = 0;
        }
        // std::stol stops at the first character it cannot use, so "12x" shows as `used` being 2
        // of 3. No number at all and a number too large for a long both arrive as `used` 0. The
        // upper bound keeps the cast to int in range.
        if (used == 0 || used != word.size() || value < 0 || value > 100000000) {
            fail(fmt::format("{} must be a whole number from 0 to 100000000, not {}", what, word));
        }
        return static_cast<int>(value);
    };
    auto minutes = [&](const std::string& word) {
        std::size_t used = 0;
        float value = 0.0f;
        try {
            value = std::stof(word, &used);
        } catch (const std::logic_error&) {
            used = 0;
        }
        // std::stof accepts "nan" and "inf". The negated comparison refuses NaN, which `value <=
        // 0` would let pass.
        if (used == 0 || used != word.size() || !(value > 0.0f) || !std::isfinite(value)) {
            fail("a limit must be minutes, more than 0, not " + word);
        }
        // Limits are written in minutes and kept in seconds, like the figures they are compared
        // with: 2.5 becomes 150.
        return value * 60.0f;
    };
    while (std::getline(lines, line)) {
        ++number;
        // Without a `#`, find() gives npos and substr() keeps the whole line.
        line = line.substr(0, line.find('#'));
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string word; in >> word;) {
            words.push_back(word);
        }
        if (words.empty()) {
            continue;
        }
        const std::string& key = words[0];
        auto arity = [&](std::size_t count, const char* form) {
            if (words.size() != count) {
                fail(fmt::format("{} takes the form `{}`", key, form));
            }
        };
        if (key == "free") {
            arity(4, "free NAME LEAST MOST");
            FreeValue free{words[1], whole(words[2], "LEAST"), whole(words[3], "MOST")};
            // std::clamp in Tune() and Neighbours() needs LEAST not above MOST. Equal bounds are
            // allowed and pin the value.
            if (free.least > free.most) {
                fail(fmt::format("{}: LEAST {} is above MOST {}", free.name, free.least, free.most));
            }
            // Two entries of one name would be tuned as separate values but written to the same
            // place, where the later one would win.
            for (const FreeValue& other : targets.free) {
                if (other.name == free.name) {
                    fail(free.name + " is set free twice");
                }
            }
            targets.free.push_back(free);
        } else if (key == "games") {
            arity(2, "games N");
            targets.games = whole(words[1], "games");
            if (targets.games < 1 || targets.games > 1000) {
                fail("games must be 1 to 1000");
            }
        } else if (key == "rounds") {
            arity(2, "rounds N");
            targets.rounds = whole(words[1], "rounds");
            if (targets.rounds < 1 || targets.rounds > 20) {
                fail("rounds must be 1 to 20");
            }
        } else if (key == "seconds") {
            arity(2, "seconds S");
            targets.seconds = static_cast<float>(whole(words[1], "seconds"));
            if (targets.seconds < 1.0f || targets.seconds > 86400.0f) {
                fail("seconds must be 1 to 86400");
            }
        } else if (key == "videos-pay") {
            arity(1, "videos-pay");
            // Persona and limit are not read for this kind: Personas() adds watcher and decliner
            // itself, and Judge() takes the limit from the decliner's games.
            targets.targets.push_back({TargetKind::VideosPay, {}, "", 0.0f});
        } else if (key == "finish" || key == "stall" || key == "wall" || key == "tutorial" ||
                   key == "reach") {
            const bool reach = key == "reach";
            arity(reach ? 4 : 3, reach ? "reach PERSONA STEP MINUTES" : "KIND PERSONA MINUTES");
            const std::optional<autoplay::Persona> persona = autoplay::Persona::Parse(words[1]);
            if (!persona) {
                fail("no persona is named " + words[1]);
            }
            Target target;
            target.kind = key == "finish"     ? TargetKind::Finish
                          : key == "stall"    ? TargetKind::Stall
                          : key == "wall"     ? TargetKind::Wall
                          : key == "tutorial" ? TargetKind::Tutorial
                                              : TargetKind::Reach;
            target.persona = *persona;
            if (reach) {
                target.step = words[2];
            }
            target.seconds = minutes(words.back());
            targets.targets.push_back(target);
        } else {
            fail("unknown line `" + key +
                 "`: free, games, rounds, seconds, finish, stall, wall, tutorial, reach or videos-pay");
        }
    }
    // These two concern the file as a whole, so the message names no line.
    if (targets.free.empty()) {
        throw UserError(fileName + ": sets no value free (free NAME LEAST MOST)");
    }
    if (targets.targets.empty()) {
        throw UserError(fileName + ": names no target (finish, stall, wall, tutorial, reach, videos-pay)");
    }
    return targets;
}

// Looks in a copy, because ValueIn() needs a world it can change and may fill in an exchange rate.
// Tune() reads all free values first, so an unknown name is reported before any game is played.
int ReadValue(const GameConfig& world, const std::string& name) {
    GameConfig copy = world;
    const int* value = ValueIn(copy, name);
    if (!value) {
        throw UserError("The world has no value " + name +
                        " (a building's cost Kind-Id.wood or .coins, Tree-Id.amount, ChestWood-Id.amount, "
                        "exchange.wood, exchange.coins or an upgrade's Kind-Level.price)");
    }
    return *value;
}

void WriteValue(GameConfig& world, const std::string& name, int value) {
    int* place = ValueIn(world, name);
    if (!place) {
        throw UserError("The world has no value " + name);
    }
    *place = value;
}

// Gives seconds for each kind of target, and lower is better. A game that never got there returns
// its penalty, so it pulls the median up instead of dropping out of it.
float Measure(const Target& target, const GameFigures& game) {
    switch (target.kind) {
    case TargetKind::Finish:
    case TargetKind::VideosPay:
        return game.Finished().value_or(NotReached(game));
    case TargetKind::Stall: {
        const std::optional<ChainStall> stall = game.LongestChainStall();
        return stall ? stall->seconds : 0.0f;
    }
    case TargetKind::Wall: {
        float longest = 0.0f;
        for (const Wall& wall : game.Walls(0.0f)) {
            longest = std::max(longest, wall.seconds);
        }
        return longest;
    }
    case TargetKind::Tutorial:
        return game.TutorialDone().value_or(NotReached(game));
    case TargetKind::Reach:
        for (const StepTime& step : game.Steps()) {
            if (step.step == target.step) {
                return step.time.value_or(NotReached(game));
            }
        }
        // A step the game never reached is still listed, without a time, so getting here means
        // that the name itself is unknown.
        throw UserError("The games know no step named " + target.step + " (as Bridge-3 or AxeForce-2)");
    }
    return 0.0f;
}

// The lists in `games` must follow the order of targets.Personas(). The objective is the plain sum
// of the misses, so 0 means that every target is met.
Standing Judge(const TuneTargets& targets, const std::vector<std::vector<GameFigures>>& games, int count) {
    const std::vector<autoplay::Persona> personas = targets.Personas();
    auto median = [&](const Target& target, autoplay::PersonaKind kind, int* unreached = nullptr) {
        const std::size_t p = static_cast<std::size_t>(
            std::find_if(personas.begin(), personas.end(), [&](const auto& x) { return x.kind == kind; }) -
            personas.begin());
        std::vector<float> values;
        // Only the first `count` games are measured, or as many as there are when a persona has
        // fewer.
        for (std::size_t i = 0; i < static_cast<std::size_t>(count) && i < games[p].size(); ++i) {
            values.push_back(Measure(target, games[p][i]));
            if (unreached && !Reached(target, games[p][i])) {
                ++*unreached;
            }
        }
        return Median(values);
    };
    Standing standing;
    for (const Target& target : targets.targets) {
        TargetResult result;
        result.target = target.Describe();
        if (target.kind == TargetKind::VideosPay) {
            // Paired by seed would be finer, but the two personas' games part ways from the first
            // offer: medians are what a designer reads.
            result.median = median(target, autoplay::PersonaKind::Watcher, &result.unreached);
            // Unreached games are counted for the watcher only. A decliner's game that never
            // finished still enters the limit with its penalty.
            result.limit = median(target, autoplay::PersonaKind::Decliner);
        } else {
            result.median = median(target, target.persona.kind, &result.unreached);
            result.limit = target.seconds;
        }
        // A share of the limit makes long and short limits weigh alike: a median of 750 s against
        // 600 s misses by 0.25. Being early gives 0 and no credit, so one target cannot pay for
        // another. The test for a limit above 0 keeps the division defined.
        result.miss =
            result.limit > 0.0f ? std::max(0.0f, result.median - result.limit) / result.limit : 0.0f;
        standing.objective += result.miss;
        standing.targets.push_back(result);
    }
    return standing;
}

// Varies one free value at a time with the others held. The winner of each field becomes the start
// of the next, so later values are tried in the world the earlier ones left.
TuneResult Tune(const TuneTargets& targets, const GameConfig& world, const TuneOptions& options) {
    Search search(targets, world, options);
    std::vector<int> current;
    for (const FreeValue& free : targets.free) {
        // A value outside its bounds starts at the nearer bound, and `before` holds that number:
        // 50 with bounds 0 to 40 starts as 40.
        current.push_back(std::clamp(ReadValue(world, free.name), free.least, free.most));
    }
    TuneResult result;
    result.before = current;
    // The order the free values are tried in is the seed's: another seed, another path.
    autoplay::BotDice dice(options.seed * 0x9E3779B97F4A7C15ull + 7);
    for (int round = 0; round < targets.rounds; ++round) {
        std::vector<std::size_t> order(targets.free.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            order[i] = i;
        }
        // Shuffles from the back, swapping place i - 1 with one of the first i places. std::min
        // keeps the index in range should the product come out as i itself.
        for (std::size_t i = order.size(); i > 1; --i) {
            const auto j = static_cast<std::size_t>(dice.Next() * static_cast<double>(i));
            std::swap(order[i - 1], order[std::min(j, i - 1)]);
        }
        for (std::size_t coordinate : order) {
            std::vector<std::vector<int>> field;
            // The current value is the first neighbour, so the current world stands first in the
            // field, where Halve() keeps it on a tie.
            for (int value : Neighbours(current[coordinate], targets.free[coordinate], round)) {
                std::vector<int> candidate = current;
                candidate[coordinate] = value;
                field.push_back(candidate);
            }
            current = search.Halve(field);
        }
    }
    result.after = current;
    // Before and after on the same, larger set of seeds than any rung played.
    result.reportGames = targets.games * 4;
    // Games from the search count towards these, so only the missing seeds are played.
    result.standingBefore = search.StandingOf(result.before, result.reportGames);
    result.standingAfter = search.StandingOf(result.after, result.reportGames);
    // The search's moves were judged on fewer games: when the larger set disagrees, keep the world.
    if (result.standingAfter.objective > result.standingBefore.objective) {
        result.after = result.before;
        result.standingAfter = result.standingBefore;
    }
    result.best = search.World(result.after);
    result.gamesPlayed = search.Played();
    return result;
}

// Needs the targets that Tune() was given, because rows are matched by position: before[i] and
// after[i] belong to targets.free[i], and the standings follow targets.targets.
std::string TuneResult::ToText(const TuneTargets& targets) const {
    std::string text = "value                        before    after   bounds\n";
    for (std::size_t i = 0; i < targets.free.size(); ++i) {
        const FreeValue& free = targets.free[i];
        text += fmt::format("{:<28} {:>6} {:>8}   {}..{}{}\n", free.name, before[i], after[i], free.least,
                            free.most, before[i] == after[i] ? "" : "  moved");
    }
    text += fmt::format("\ntarget (median of {} games per persona)   before    after\n", reportGames);
    for (std::size_t i = 0; i < standingBefore.targets.size(); ++i) {
        const TargetResult& b = standingBefore.targets[i];
        const TargetResult& a = standingAfter.targets[i];
        // The mark follows the miss and not the printed time: 600.5 s against a limit of 600 s
        // prints as 10:00 and still gets a `!`.
        text +=
            fmt::format("{:<40} {:>8}{} {:>8}{}{}\n", b.target, Minutes(b.median), b.miss > 0.0f ? "!" : " ",
                        Minutes(a.median), a.miss > 0.0f ? "!" : " ", Unreached(b, a, reportGames));
        // This limit is itself measured and can change with the world, so both of its values are
        // shown. A fixed limit already stands in the label.
        if (targets.targets[i].kind == TargetKind::VideosPay) {
            text += fmt::format("  (decliner: {} -> {})\n", Minutes(b.limit), Minutes(a.limit));
        }
    }
    text += fmt::format("objective (sum of misses as shares of their limits; 0: every target met): {:.3f} -> "
                        "{:.3f}\n",
                        standingBefore.objective, standingAfter.objective);
    text += fmt::format("{} games played\n", gamesPlayed);
    return text;
}

// Matches rows by position as ToText() does, so it needs the same targets. Times are in seconds
// and the objectives are not rounded to three places. Doubled braces in the formats come out as
// single ones.
std::string TuneResult::ToJson(const TuneTargets& targets) const {
    std::string values;
    for (std::size_t i = 0; i < targets.free.size(); ++i) {
        values += fmt::format(
            "{}{{\"name\": {}, \"least\": {}, \"most\": {}, \"before\": {}, \"after\": {}}}", i ? ", " : "",
            JsonText(targets.free[i].name), targets.free[i].least, targets.free[i].most, before[i], after[i]);
    }
    std::string rows;
    for (std::size_t i = 0; i < standingBefore.targets.size(); ++i) {
        const TargetResult& b = standingBefore.targets[i];
        const TargetResult& a = standingAfter.targets[i];
        rows += fmt::format("{}{{\"target\": {}, \"before\": {}, \"after\": {}}}", i ? ", " : "",
                            JsonText(b.target), ResultJson(b), ResultJson(a));
    }
    return fmt::format("{{\"values\": [{}], \"targets\": [{}], \"reportGames\": {}, \"objectiveBefore\": {}, "
                       "\"objectiveAfter\": {}, \"gamesPlayed\": {}}}",
                       values, rows, reportGames, standingBefore.objective, standingAfter.objective,
                       gamesPlayed);
}

} // namespace balance
