/*
 * Sums up a set of autoplayed games as a balance report: when each building or upgrade was
 * reached, how the islands followed each other, where games stood still, and how many ads and
 * offers they met. The constructor does the counting once, in a fixed order of passes that fill
 * the step, game, wall and island rows, and ToText() and ToJson() only format those rows. A figure
 * over several games is held as a Spread, whose count tells how many games had a value. Games that
 * did not reach something are left out of its median and show up in that count instead.
 */
#include "app/balance/BalanceReport.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/SaveDumpJson.h"

namespace balance {

namespace {

// Drops the games without a time, so the spread made from the result counts just the games that
// got there.
std::vector<double> Values(const std::vector<std::optional<float>>& times) {
    std::vector<double> values;
    for (const std::optional<float>& time : times) {
        if (time) {
            values.push_back(*time);
        }
    }
    return values;
}

std::string OptionalClock(const std::optional<float>& seconds) {
    return seconds ? ClockText(*seconds) : "-";
}

// "median 2:26, fastest 2:03, slowest 3:06, 8 of 8 games"
std::string TimeSpreadText(const Spread& spread, int games) {
    // Without a value there is no median to print, and a clock time here would read as a real
    // result.
    if (spread.games == 0) {
        return fmt::format("no game of {}", games);
    }
    return fmt::format("median {}, fastest {}, slowest {}, {} of {} games", ClockText(spread.median),
                       ClockText(spread.least), ClockText(spread.most), spread.games, games);
}

// Keeps the key and writes null for a missing value, so a reader finds the same keys in each
// game's object.
void OptionalJson(SaveDumpJson& json, std::string_view key, const std::optional<float>& value) {
    json.Key(key);
    if (value) {
        json.Value(*value);
    } else {
        json.Null();
    }
}

} // namespace

// Writes the count in any case, but the median and the ends only when a game had a value. A reader
// must check Games before looking for them.
void SpreadJson(SaveDumpJson& json, std::string_view key, const Spread& spread) {
    json.Key(key);
    json.BeginObject();
    json.Field("Games", spread.games);
    if (spread.games > 0) {
        json.Field("Median", static_cast<float>(spread.median));
        json.Field("Least", static_cast<float>(spread.least));
        json.Field("Most", static_cast<float>(spread.most));
    }
    json.EndObject();
}

// Takes the values by copy because it sorts them; the caller's order stays as it was. An empty
// list gives a spread of zero games. The values must be free of NaN, which has no place in a sort
// order.
Spread Spread::Of(std::vector<double> values) {
    Spread spread;
    spread.games = static_cast<int>(values.size());
    if (values.empty()) {
        return spread;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    // An even count takes the mean of the two middle values: {1, 2, 4, 9} has middle 2 and gives
    // (2 + 4) / 2 = 3. An odd count takes the middle value itself.
    spread.median = values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
    spread.least = values.front();
    spread.most = values.back();
    return spread;
}

// Formats finite seconds as m:ss, or h:mm:ss from one hour on; 146 gives "2:26" and 3725 gives
// "1:02:05". Negative values print as "0:00".
std::string ClockText(double seconds) {
    // Rounded before it is split into minutes and seconds, so 59.6 becomes "1:00" and not "0:60".
    const long whole = std::lround(std::max(0.0, seconds));
    if (whole >= 3600) {
        return fmt::format("{}:{:02}:{:02}", whole / 3600, whole / 60 % 60, whole % 60);
    }
    return fmt::format("{}:{:02}", whole / 60, whole % 60);
}

// One wording for both the text and the JSON, so the two reports cannot define a purchase
// differently.
const char* BalanceReport::PurchaseDefinition() {
    return "a purchase is a building opened by paying its price or an upgrade bought for coins; islands "
           "walked onto, buildings the tutorial opens and upgrades granted for a video are not";
}

// The order of the passes matters: the islands are picked from the finished step rows and take
// their stalls from the game rows, and the walls are read from the game rows too. Run earlier,
// those two passes would find empty lists.
BalanceReport::BalanceReport(BalanceSettings settings, const std::vector<GameFigures>& games)
    : _settings(std::move(settings)) {
    CollectSteps(games);
    CollectGames(games);
    CollectWalls();
    CollectIslands(games);
}

// Picks out of the step rows those that some game lists as an island, and collects for each its
// arrival times and the time since the island before it.
void BalanceReport::CollectIslands(const std::vector<GameFigures>& games) {
    // The islands as the step table orders them: by when the games reached them.
    for (const StepRow& step : _steps) {
        std::vector<double> reached, after;
        bool isIsland = false;
        for (const GameFigures& game : games) {
            const std::vector<StepTime> islands = game.Islands();
            for (std::size_t i = 0; i < islands.size(); ++i) {
                if (islands[i].step != step.step) {
                    continue;
                }
                // Set before the time is looked at, so an island no game reached still gets a row,
                // with empty spreads.
                isIsland = true;
                if (islands[i].time) {
                    reached.push_back(*islands[i].time);
                    // The first island has no predecessor, and a gap needs both times. Islands
                    // reached at 120 and 300 seconds give 180 for the second one.
                    if (i > 0 && islands[i - 1].time) {
                        after.push_back(*islands[i].time - *islands[i - 1].time);
                    }
                }
            }
        }
        if (isIsland) {
            _islands.push_back({step.step, Spread::Of(reached), Spread::Of(after)});
        }
    }
    std::vector<double> stalls;
    for (const GameRow& row : _games) {
        // Games without a stall are left out instead of counting as zero, which would pull the
        // median down.
        if (row.chain) {
            stalls.push_back(row.chain->seconds);
        }
    }
    _chainStall = Spread::Of(stalls);
}

// Prints a dash where no game has a value. An island may have arrival times and still no gap, as
// the first one does, so the two are checked apart.
std::string BalanceReport::IslandsText() const {
    const int games = static_cast<int>(_games.size());
    std::string text = fmt::format("{:<22} {:>8} {:>8} {:>8} {:>7}   {:>14} {:>8}\n", "island", "reached",
                                   "fastest", "slowest", "games", "after the last", "longest");
    for (const IslandRow& row : _islands) {
        const bool reached = row.reached.games > 0;
        const bool after = row.afterPrevious.games > 0;
        text += fmt::format(
            "{:<22} {:>8} {:>8} {:>8} {:>7}   {:>14} {:>8}\n", row.island,
            reached ? ClockText(row.reached.median) : "-", reached ? ClockText(row.reached.least) : "-",
            reached ? ClockText(row.reached.most) : "-", fmt::format("{}/{}", row.reached.games, games),
            after ? ClockText(row.afterPrevious.median) : "-",
            after ? ClockText(row.afterPrevious.most) : "-");
    }
    const auto worst = std::max_element(_games.begin(), _games.end(), [](const GameRow& a, const GameRow& b) {
        // A game without a stall counts as -1 and loses to any game with one. Among equal stalls
        // the earliest game in the list is named.
        return (a.chain ? a.chain->seconds : -1.0f) < (b.chain ? b.chain->seconds : -1.0f);
    });
    // With no games there is no worst one, and when no game stalled the winner has no stall to
    // describe. The line is left out in both cases.
    if (worst != _games.end() && worst->chain) {
        text += fmt::format("Longest stall between two islands: median {}, shortest {}, longest {} (seed {}, "
                            "from {} {} {})\n",
                            ClockText(_chainStall.median), ClockText(_chainStall.least),
                            ClockText(_chainStall.most), worst->seed, ClockText(worst->chain->from),
                            worst->chain->reached ? "to" : "and never reached", worst->chain->island);
    }
    return text + "\n";
}

// Groups the walls of all games by what the player was waiting for. A first pass finds the names
// and their earliest start, a second one gathers the numbers for each name.
void BalanceReport::CollectWalls() {
    // In the order the games first hit them.
    std::vector<std::pair<float, std::string>> order;
    for (const GameRow& row : _games) {
        for (const Wall& wall : row.walls) {
            auto it = std::find_if(order.begin(), order.end(),
                                   [&](const auto& o) { return o.second == wall.waitingFor; });
            if (it == order.end()) {
                order.emplace_back(wall.from, wall.waitingFor);
            } else {
                // The earliest start in any game decides the place in the table, whichever game
                // came first in the list.
                it->first = std::min(it->first, wall.from);
            }
        }
    }
    // Stable, so names with the same earliest start stay in the order they were found.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [first, name] : order) {
        WallRow wallRow;
        wallRow.waitingFor = name;
        std::vector<double> seconds, from;
        for (const GameRow& row : _games) {
            // A game can hit the same wall twice. Both stretches go into the spreads, but the game
            // is counted once: two walls in one game give two values and one game.
            bool counted = false;
            for (const Wall& wall : row.walls) {
                if (wall.waitingFor == name) {
                    seconds.push_back(wall.seconds);
                    from.push_back(wall.from);
                    // Counts walls, not games, so it can be larger than the number of games beside
                    // it.
                    wallRow.unpassed += wall.passed ? 0 : 1;
                    wallRow.games += counted ? 0 : 1;
                    counted = true;
                }
            }
        }
        wallRow.seconds = Spread::Of(seconds);
        wallRow.from = Spread::Of(from);
        _walls.push_back(wallRow);
    }
}

// Lists each wall with what the player held when it ended. Without walls the heading line ends in
// "none" and no table follows.
std::string BalanceReport::WallsText() const {
    std::string text =
        fmt::format("Walls, stretches of more than {} without a building opened:", ClockText(_settings.wall));
    if (_walls.empty()) {
        return text + " none\n";
    }
    text += fmt::format("\n{:<22} {:>7} {:>8} {:>8} {:>8} {:>8}  {}\n", "waiting for", "games", "from",
                        "median", "longest", "not past", "held at its end (median)");
    for (const WallRow& row : _walls) {
        // The wall rows do not keep the holdings, so they are gathered again from the games. Each
        // row came from at least one wall, so the lists are not empty. The three medians are taken
        // separately and need not come from the same game.
        std::vector<double> level, wood, coins;
        for (const GameRow& game : _games) {
            for (const Wall& wall : game.walls) {
                if (wall.waitingFor == row.waitingFor) {
                    level.push_back(wall.level);
                    wood.push_back(wall.wood);
                    coins.push_back(wall.coins);
                }
            }
        }
        text += fmt::format("{:<22} {:>7} {:>8} {:>8} {:>8} {:>8}  level {:.0f}, {:.0f} wood, {:.0f} coins\n",
                            row.waitingFor, fmt::format("{}/{}", row.games, _games.size()),
                            ClockText(row.from.median), ClockText(row.seconds.median),
                            ClockText(row.seconds.most), row.unpassed, Spread::Of(level).median,
                            Spread::Of(wood).median, Spread::Of(coins).median);
    }
    return text;
}

// Builds one row per step name over all games, then sorts the rows into the order of play.
// CollectIslands() relies on that order for its own table.
void BalanceReport::CollectSteps(const std::vector<GameFigures>& games) {
    // Every step any game knew, in the order the first game to know it listed it.
    std::vector<std::pair<std::string, bool>> names;
    for (const GameFigures& game : games) {
        for (const StepTime& step : game.Steps()) {
            if (std::none_of(names.begin(), names.end(),
                             [&](const auto& n) { return n.first == step.step; })) {
                // Whether the step is for sale is taken from the first game that lists it; later
                // games only add their times.
                names.emplace_back(step.step, step.forSale);
            }
        }
    }
    for (const auto& [name, forSale] : names) {
        std::vector<std::optional<float>> times;
        for (const GameFigures& game : games) {
            for (const StepTime& step : game.Steps()) {
                if (step.step == name) {
                    times.push_back(step.time);
                }
            }
        }
        // Values() removes the games that know the step but did not reach it, so the row's count
        // is the number of games that did.
        _steps.push_back({name, forSale, Spread::Of(Values(times))});
    }
    // As the games went: by the median time, the steps no game reached last.
    std::stable_sort(_steps.begin(), _steps.end(), [](const StepRow& a, const StepRow& b) {
        // Rows with a time come before rows without one, and two rows without a time compare as
        // equal, which keeps them in listing order. Medians of 90, none and 40 end up as 40, 90,
        // none.
        if ((a.time.games > 0) != (b.time.games > 0)) {
            return a.time.games > 0;
        }
        return a.time.games > 0 && a.time.median < b.time.median;
    });
}

// Makes one row per game for the table at the end of the report, and collects the same figures in
// lists for the spreads. The rows keep the order of the games, which the seed range in ToText()
// depends on.
void BalanceReport::CollectGames(const std::vector<GameFigures>& games) {
    std::vector<double> early, longest, ads, interstitials, videos, offers, accepted, wood, coins;
    std::vector<std::optional<float>> tutorial, finished;
    for (const GameFigures& game : games) {
        GameRow row;
        row.seed = game.Seed();
        // The same search twice, here limited to the early part of the game and below over the
        // whole of it.
        row.early = game.LongestWithoutPurchase(_settings.early);
        row.longest = game.LongestWithoutPurchase();
        row.tutorial = game.TutorialDone();
        row.finished = game.Finished();
        row.wood = game.Last().wood;
        row.coins = game.Last().coins;
        row.level = game.Last().level;
        const int interstitialsInPlay = game.CountInPlay(Tally::Interstitials);
        const int videosInPlay = game.CountInPlay(Tally::RewardedVideos);
        row.adsPerHour = game.PerHourOfPlay(interstitialsInPlay + videosInPlay);
        row.offersPerHour = game.PerHourOfPlay(game.CountInPlay(Tally::OffersShown));
        row.chain = game.LongestChainStall();
        row.playEnd = game.PlayEnd();
        // The length that makes a stretch a wall comes from the settings, and CollectWalls() later
        // sees only the walls found with it.
        row.walls = game.Walls(_settings.wall);
        _games.push_back(row);

        early.push_back(row.early.seconds);
        longest.push_back(row.longest.seconds);
        tutorial.push_back(row.tutorial);
        finished.push_back(row.finished);
        ads.push_back(row.adsPerHour);
        // The two kinds of ads get lists of their own because the row keeps only their sum. Their
        // medians need not add up to the median of the sum: rates of 0, 4, 5 and 6, 0, 1 have
        // medians 4 and 1, while the sums 6, 4, 6 have median 6.
        interstitials.push_back(game.PerHourOfPlay(interstitialsInPlay));
        videos.push_back(game.PerHourOfPlay(videosInPlay));
        offers.push_back(row.offersPerHour);
        accepted.push_back(game.PerHourOfPlay(game.CountInPlay(Tally::OffersAccepted)));
        wood.push_back(row.wood);
        coins.push_back(row.coins);
    }
    _early = Spread::Of(early);
    _longest = Spread::Of(longest);
    // A tutorial or world that was not finished is left out here, and shows in the printed "of"
    // count instead.
    _tutorial = Spread::Of(Values(tutorial));
    _finished = Spread::Of(Values(finished));
    _adsPerHour = Spread::Of(ads);
    _interstitialsPerHour = Spread::Of(interstitials);
    _videosPerHour = Spread::Of(videos);
    _offersPerHour = Spread::Of(offers);
    _acceptedPerHour = Spread::Of(accepted);
    _wood = Spread::Of(wood);
    _coins = Spread::Of(coins);
}

// Puts the report together from top to bottom: the settings, the steps, the islands, the summary
// lines, the walls and one line per game.
std::string BalanceReport::ToText() const {
    const int games = static_cast<int>(_games.size());
    // Only the first and last seed are printed, so the range reads correctly when the games come
    // in seed order without gaps. An empty list has no front or back to ask, hence the zero.
    const std::uint64_t first = _games.empty() ? 0 : _games.front().seed;
    const std::uint64_t last = _games.empty() ? 0 : _games.back().seed;
    std::string text =
        fmt::format("{} autoplayed game{} of {} game seconds, {} player, ads {}, seed{} {}{}\n", games,
                    games == 1 ? "" : "s", _settings.seconds, _settings.persona, _settings.ads,
                    games == 1 ? "" : "s", first, games == 1 ? "" : fmt::format(" to {}", last));
    text += fmt::format("({})\n\n", PurchaseDefinition());
    text += fmt::format("{:<22} {:>8} {:>8} {:>8} {:>7}\n", "building or upgrade", "median", "fastest",
                        "slowest", "games");
    for (const StepRow& row : _steps) {
        const bool reached = row.time.games > 0;
        text += fmt::format(
            "{:<22} {:>8} {:>8} {:>8} {:>7}\n", row.step, reached ? ClockText(row.time.median) : "-",
            reached ? ClockText(row.time.least) : "-", reached ? ClockText(row.time.most) : "-",
            fmt::format("{}/{}", row.time.games, games));
    }
    text += "\n";
    text += IslandsText();
    // The same text is used for both stretches; the member pointer tells StretchText() which one
    // of each game row to look at.
    text += StretchText(fmt::format("in the first {}", ClockText(_settings.early)), _early, &GameRow::early);
    text += StretchText("in the whole game", _longest, &GameRow::longest);
    text += "Tutorial done: " + TimeSpreadText(_tutorial, games) + "\n";
    text += "World finished: " + TimeSpreadText(_finished, games) + "\n";
    text += fmt::format("Ads per hour of play (up to the world's end): median {:.1f} ({:.1f} to {:.1f}); "
                        "interstitials {:.1f}, rewarded videos "
                        "{:.1f}\n",
                        _adsPerHour.median, _adsPerHour.least, _adsPerHour.most, _interstitialsPerHour.median,
                        _videosPerHour.median);
    text += fmt::format("Offers per hour of play: median {:.1f} shown ({:.1f} to {:.1f}), {:.1f} accepted\n",
                        _offersPerHour.median, _offersPerHour.least, _offersPerHour.most,
                        _acceptedPerHour.median);
    text +=
        fmt::format("Left at the end: wood median {:.0f} ({:.0f} to {:.0f}), coins median {:.0f} ({:.0f} to "
                    "{:.0f})\n\n",
                    _wood.median, _wood.least, _wood.most, _coins.median, _coins.least, _coins.most);
    text += WallsText() + "\n";

    // The first "from" column is the start of the early stretch, the second the start of the
    // longest one in the whole game. These widths must match those in the loop below.
    text += fmt::format("{:>6} {:>9} {:>9} {:>9} {:>9} {:>9} {:>9} {:>7} {:>7} {:>6} {:>7} {:>9}\n", "seed",
                        "early", "from", "whole", "from", "tutorial", "finished", "wood", "coins", "level",
                        "ads/h", "offers/h");
    for (const GameRow& row : _games) {
        text += fmt::format("{:>6} {:>9} {:>9} {:>9} {:>9} {:>9} {:>9} {:>7} {:>7} {:>6} {:>7.1f} {:>9.1f}\n",
                            row.seed, ClockText(row.early.seconds), ClockText(row.early.from),
                            ClockText(row.longest.seconds), ClockText(row.longest.from),
                            OptionalClock(row.tutorial), OptionalClock(row.finished), row.wood, row.coins,
                            row.level, row.adsPerHour, row.offersPerHour);
    }
    return text;
}

// Names the game with the longest stretch, so that it can be played again from its seed. The
// spread must be made from the same member as `stretch` points to, or the numbers and the named
// game would not belong together.
std::string BalanceReport::StretchText(const std::string& where, const Spread& spread,
                                       Stretch GameRow::*stretch) const {
    const auto worst =
        std::max_element(_games.begin(), _games.end(), [stretch](const GameRow& a, const GameRow& b) {
            return (a.*stretch).seconds < (b.*stretch).seconds;
        });
    // Without games there is no longest one to name, and the line is left out of the report.
    if (worst == _games.end()) {
        return {};
    }
    return fmt::format(
        "Longest stretch without a purchase {}: median {}, shortest {}, longest {} (seed {}, from {})\n",
        where, ClockText(spread.median), ClockText(spread.least), ClockText(spread.most), worst->seed,
        ClockText(((*worst).*stretch).from));
}

// Writes the same rows as ToText(), but with plain seconds instead of clock times and with each
// game's walls, which the text only sums up. Each Key() is followed at once by the value, array or
// object it names.
std::string BalanceReport::ToJson() const {
    SaveDumpJson json;
    json.BeginObject();
    json.Field("Games", static_cast<int>(_games.size()));
    json.Field("Seconds", _settings.seconds);
    json.Field("Ads", _settings.ads);
    json.Field("EarlySeconds", _settings.early);
    json.Field("Persona", _settings.persona);
    json.Field("WallSeconds", _settings.wall);
    json.Field("Purchase", PurchaseDefinition());
    json.Key("Steps");
    json.BeginArray();
    for (const StepRow& row : _steps) {
        json.BeginObject();
        json.Field("Step", row.step);
        json.Field("ForSale", row.forSale);
        SpreadJson(json, "Time", row.time);
        json.EndObject();
    }
    json.EndArray();
    SpreadJson(json, "EarlyLongestWithoutPurchase", _early);
    SpreadJson(json, "LongestWithoutPurchase", _longest);
    SpreadJson(json, "TutorialDone", _tutorial);
    SpreadJson(json, "WorldFinished", _finished);
    SpreadJson(json, "AdsPerHour", _adsPerHour);
    SpreadJson(json, "InterstitialsPerHour", _interstitialsPerHour);
    SpreadJson(json, "RewardedVideosPerHour", _videosPerHour);
    SpreadJson(json, "OffersPerHour", _offersPerHour);
    SpreadJson(json, "OffersAcceptedPerHour", _acceptedPerHour);
    SpreadJson(json, "WoodLeft", _wood);
    SpreadJson(json, "CoinsLeft", _coins);
    json.Key("Islands");
    json.BeginArray();
    for (const IslandRow& row : _islands) {
        json.BeginObject();
        json.Field("Island", row.island);
        SpreadJson(json, "Reached", row.reached);
        SpreadJson(json, "AfterPrevious", row.afterPrevious);
        json.EndObject();
    }
    json.EndArray();
    SpreadJson(json, "LongestChainStall", _chainStall);
    json.Key("Walls");
    json.BeginArray();
    for (const WallRow& row : _walls) {
        json.BeginObject();
        json.Field("WaitingFor", row.waitingFor);
        json.Field("Games", row.games);
        // Counts walls like the text's "not past" column, so it may exceed Games.
        json.Field("NotPassed", row.unpassed);
        SpreadJson(json, "Seconds", row.seconds);
        SpreadJson(json, "From", row.from);
        json.EndObject();
    }
    json.EndArray();
    // One object per game, in the order the games were given.
    json.Key("PerGame");
    json.BeginArray();
    for (const GameRow& row : _games) {
        json.BeginObject();
        json.Field("Seed", static_cast<int>(row.seed));
        json.Field("EarlyLongestWithoutPurchase", row.early.seconds);
        json.Field("EarlyLongestFrom", row.early.from);
        json.Field("LongestWithoutPurchase", row.longest.seconds);
        json.Field("LongestFrom", row.longest.from);
        // These two are null when the game did not get that far, unlike the spreads above, which
        // leave keys out.
        OptionalJson(json, "TutorialDone", row.tutorial);
        OptionalJson(json, "WorldFinished", row.finished);
        json.Field("Wood", row.wood);
        json.Field("Coins", row.coins);
        json.Field("Level", row.level);
        json.Field("AdsPerHour", static_cast<float>(row.adsPerHour));
        json.Field("OffersPerHour", static_cast<float>(row.offersPerHour));
        json.Field("PlaySeconds", row.playEnd);
        // A game without a stall has no such key at all, so a reader must test for the key and not
        // for null.
        if (row.chain) {
            json.Key("LongestChainStall");
            json.BeginObject();
            json.Field("Seconds", row.chain->seconds);
            json.Field("From", row.chain->from);
            json.Field("Island", row.chain->island);
            json.Field("Reached", row.chain->reached);
            json.EndObject();
        }
        // The single walls of this game, in contrast to the grouped ones above. The array is
        // written even when it is empty.
        json.Key("Walls");
        json.BeginArray();
        for (const Wall& wall : row.walls) {
            json.BeginObject();
            json.Field("From", wall.from);
            json.Field("Seconds", wall.seconds);
            json.Field("WaitingFor", wall.waitingFor);
            json.Field("Passed", wall.passed);
            json.Field("Level", wall.level);
            json.Field("Wood", wall.wood);
            json.Field("Coins", wall.coins);
            json.EndObject();
        }
        json.EndArray();
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    return json.Text();
}

} // namespace balance
