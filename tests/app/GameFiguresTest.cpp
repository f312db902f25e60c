/*
 * Plays short hand-written games through GameFigures and compares purchase gaps, steps, ads per
 * hour, island stalls and walls with numbers that can be worked out from the event times. The
 * helpers set up one small world and feed it in a fixed order: the start, then the events by time,
 * then a closing sample that tells when the game ended. The report tests put such games side by
 * side and look at medians, the order of the steps and the printed text.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "app/balance/BalanceReport.h"
#include "app/balance/GameFigures.h"

using balance::GameFigures;
using trace::TraceEvent;

namespace {

// A small world: the start island open, a bridge and a well for sale, a free island between them,
// and one upgrade level beyond the one a game starts with.
trace::TraceStart SmallWorld() {
    trace::TraceStart start;
    // Starting at 1 s rather than 0 shows which figures count from the start's own time: Island-1
    // gets the time 1, and a wait for the next island until 400 s lasts 399. The stretch without a
    // purchase counts from 0 instead.
    start.time = 1.0f;
    // The step test expects Island-1 at index 0 and the bridge at index 1, as listed here, and the
    // wall test needs the bridge to be the cheapest closed building for sale.
    start.buildings = {{BuildingKind::Island, 1, 0, 0, true},
                       {BuildingKind::Bridge, 1, 30, 0, false},
                       {BuildingKind::Island, 2, 0, 0, false},
                       {BuildingKind::Well, 1, 80, 20, false}};
    // Level 1 is owned already, so it makes no step. Level 2 does, which gives five steps with the
    // four buildings, and it has to be obtained before nothing is left to buy.
    start.upgrades = {{UpgradeKind::AxeForce, 1, 100, true}, {UpgradeKind::AxeForce, 2, 150, false}};
    start.tutorialPhases = 2;
    return start;
}

// With paid false the building still opens and counts for islands and walls, but it ends no
// stretch without a purchase.
TraceEvent Opened(float time, BuildingKind kind, int id, bool paid) {
    return {time, trace::BuildingOpened{kind, id, paid}};
}

// Level 2 is the one level SmallWorld leaves to obtain, so this event alone settles the upgrades,
// whether paid or free.
TraceEvent Upgraded(float time, bool paid) {
    return {time, trace::UpgradeObtained{UpgradeKind::AxeForce, 2, paid, 150}};
}

// Events must be given in time order, as they are passed on unsorted. The seed tells games apart
// when several go into one report.
GameFigures Play(const std::vector<TraceEvent>& events, int endSecond, std::uint64_t seed = 1) {
    GameFigures figures(seed);
    figures.OnStart(SmallWorld());
    for (const TraceEvent& event : events) {
        figures.OnEvent(event);
    }
    // The closing sample sets the game's end, which may lie far beyond the last event: a stretch
    // still running is measured up to this second.
    trace::TraceSample last;
    last.second = endSecond;
    figures.OnSample(last);
    return figures;
}

} // namespace

// The longest stretch runs from the start of the game; it ends at the last purchase once nothing is
// left to buy, at the end of the game while something is. Free openings and free upgrades are no
// purchases.
TEST(GameFigures, TheLongestStretchWithoutAPurchase) {
    // The bridge at 50 and the well at 300 leave a gap of 250. The island at 60 lies inside it and
    // must not split it, being free.
    const TraceEvent bridge = Opened(50, BuildingKind::Bridge, 1, true);
    const TraceEvent island = Opened(60, BuildingKind::Island, 2, false);
    const TraceEvent well = Opened(300, BuildingKind::Well, 1, true);
    struct Case {
        const char* name;
        std::vector<TraceEvent> events;
        int end;
        float seconds;
        float from;
        // No case sets a limit, so each one looks at the whole game.
        float until = std::numeric_limits<float>::infinity();
    };
    // With purchases at 50, 300 and 310 the gaps are 50, 250 and 10; the 6890 s up to the end at
    // 7200 are left out because nothing remained to buy. Without the upgrade something remains, so
    // the tail from 300 to 700 counts and wins with 400. When the bridge opens free, the first
    // purchase is the well, and the stretch runs from 0 to 300.
    const Case cases[] = {
        {"nothing bought: the whole game", {island}, 500, 500, 0},
        {"from the start to the first purchase", {Opened(400, BuildingKind::Bridge, 1, true)}, 450, 400, 0},
        {"between two purchases", {bridge, island, well, Upgraded(320, true)}, 400, 250, 50},
        {"all bought: not to the end", {bridge, island, well, Upgraded(310, true)}, 7200, 250, 50},
        {"a free upgrade leaves nothing to buy either",
         {bridge, island, well, Upgraded(310, false)},
         7200,
         250,
         50},
        {"something left: to the end", {bridge, island, well}, 700, 400, 300},
        {"a free opening breaks no stretch",
         {Opened(50, BuildingKind::Bridge, 1, false), island, well},
         320,
         300,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const balance::Stretch longest = Play(c.events, c.end).LongestWithoutPurchase(c.until);
        EXPECT_FLOAT_EQ(longest.seconds, c.seconds);
        EXPECT_FLOAT_EQ(longest.from, c.from);
    }
}

// Covers a game broken off halfway and one that opened every building, since both the finish and
// the tutorial's end must stay empty until they are reached.
TEST(GameFigures, StepsTutorialAndTheFinishedWorld) {
    const GameFigures partway =
        Play({Opened(50, BuildingKind::Bridge, 1, true), {70, trace::TutorialPhaseDone{1, false}}}, 100);
    EXPECT_FALSE(partway.Finished());
    EXPECT_FALSE(partway.TutorialDone()) << "one phase of two";
    ASSERT_EQ(partway.Steps().size(), 5u) << "four buildings and the level not owned at the start";
    EXPECT_EQ(partway.Steps()[0].step, "Island-1");
    EXPECT_EQ(partway.Steps()[0].time, std::optional<float>(1.0f)) << "open at the start";
    EXPECT_FALSE(partway.Steps()[0].forSale);
    EXPECT_EQ(partway.Steps()[1].time, std::optional<float>(50.0f));
    EXPECT_TRUE(partway.Steps()[1].forSale);
    EXPECT_EQ(partway.Steps()[4].step, "AxeForce-2");
    // A step that was not reached has no time at all, rather than a zero that would read as
    // reached at once.
    EXPECT_FALSE(partway.Steps()[4].time);

    // The world counts as finished at 300, when its last building opens, although the level 2
    // upgrade was never obtained. The tutorial ends with phase 2 of 2, at that event's time of 70.
    const GameFigures done = Play({Opened(50, BuildingKind::Bridge, 1, true),
                                   Opened(60, BuildingKind::Island, 2, false),
                                   {70, trace::TutorialPhaseDone{2, true}},
                                   Opened(300, BuildingKind::Well, 1, true)},
                                  400);
    EXPECT_EQ(done.Finished(), std::optional<float>(300.0f));
    EXPECT_EQ(done.TutorialDone(), std::optional<float>(70.0f));
}

// Per hour of play: up to the world's end, or to the game's while a building is closed.
TEST(GameFigures, AdsAndOffersPerHourOfPlay) {
    // The flag of AdShown is true for a rewarded video and false for an interstitial. Of the two
    // offers one is accepted and one declined, and both count as shown.
    const GameFigures figures = Play({{10, trace::AdShown{false}},
                                      {20, trace::OfferShown{OfferKind::DoubleTreasureChest, 1}},
                                      {21, trace::AdShown{true}},
                                      {36, trace::OfferAnswered{OfferKind::DoubleTreasureChest, true}},
                                      {40, trace::OfferShown{OfferKind::LongAxeForTime, 1}},
                                      {41, trace::OfferAnswered{OfferKind::LongAxeForTime, false}}},
                                     1800);
    EXPECT_EQ(figures.Interstitials(), 1);
    EXPECT_EQ(figures.RewardedVideos(), 1);
    EXPECT_EQ(figures.OffersShown(), 2);
    EXPECT_EQ(figures.OffersAccepted(), 1);
    EXPECT_EQ(figures.PlayEnd(), 1800.0f) << "the world is not finished";
    EXPECT_EQ(figures.CountInPlay(balance::Tally::OffersShown), 2);
    // Half an hour of play with two offers: 2 * 3600 / 1800 = 4.
    EXPECT_DOUBLE_EQ(figures.PerHourOfPlay(figures.CountInPlay(balance::Tally::OffersShown)), 4.0);

    // The well at 900 opens the last building and ends the play, though the game runs on to 7200.
    // The ad at 1000 and the offer at 1100 therefore drop out of the counts.
    const GameFigures finished = Play({{10, trace::AdShown{false}},
                                       Opened(50, BuildingKind::Bridge, 1, true),
                                       Opened(60, BuildingKind::Island, 2, false),
                                       {100, trace::AdShown{true}},
                                       Opened(900, BuildingKind::Well, 1, true),
                                       {1000, trace::AdShown{false}},
                                       {1100, trace::OfferShown{OfferKind::LongAxeForTime, 1}}},
                                      7200);
    EXPECT_EQ(finished.PlayEnd(), 900.0f);
    EXPECT_EQ(finished.CountInPlay(balance::Tally::Interstitials), 1)
        << "the one after the end is not counted";
    EXPECT_EQ(finished.CountInPlay(balance::Tally::RewardedVideos), 1);
    EXPECT_EQ(finished.CountInPlay(balance::Tally::OffersShown), 0);
    // The rate divides by the 900 s of play and not by the 7200 s of the game: 2 * 3600 / 900 = 8.
    EXPECT_DOUBLE_EQ(finished.PerHourOfPlay(2), 8.0);
}

// The islands in the order the game walked onto them, and the longest wait from one to the next,
// up to the game's end when the next never came.
TEST(GameFigures, IslandsAndTheLongestStallOfTheChain) {
    // The bridge at 50 is no island, so it neither appears in the list nor shortens the wait: from
    // Island-1 at 1 s to Island-2 at 400 s makes 399.
    const GameFigures reached =
        Play({Opened(50, BuildingKind::Bridge, 1, true), Opened(400, BuildingKind::Island, 2, false)}, 600);
    const std::vector<balance::StepTime> islands = reached.Islands();
    ASSERT_EQ(islands.size(), 2u);
    EXPECT_EQ(islands[0].step, "Island-1");
    EXPECT_EQ(islands[1].time, std::optional<float>(400.0f));
    const std::optional<balance::ChainStall> stall = reached.LongestChainStall();
    ASSERT_TRUE(stall);
    EXPECT_FLOAT_EQ(stall->seconds, 399.0f);
    EXPECT_EQ(stall->island, "Island-2");
    EXPECT_TRUE(stall->reached);

    // Without any event the wait for Island-2 is still open at the end, so it runs from 1 to 3000
    // and is marked as not reached.
    const std::optional<balance::ChainStall> never = Play({}, 3000).LongestChainStall();
    ASSERT_TRUE(never);
    EXPECT_FLOAT_EQ(never->seconds, 2999.0f);
    EXPECT_FALSE(never->reached);
}

TEST(BalanceReport, SpreadsAndClocks) {
    struct SpreadCase {
        std::vector<double> values;
        int games;
        double median, least, most;
    };
    // The values come unsorted on purpose. For 4, 1, 2, 10 the middle two in order are 2 and 4, so
    // the median is 3; no values at all give zeros.
    for (const SpreadCase& c : {SpreadCase{{}, 0, 0, 0, 0}, SpreadCase{{5}, 1, 5, 5, 5},
                                SpreadCase{{9, 1, 5}, 3, 5, 1, 9}, SpreadCase{{4, 1, 2, 10}, 4, 3, 1, 10}}) {
        const balance::Spread spread = balance::Spread::Of(c.values);
        EXPECT_EQ(spread.games, c.games);
        EXPECT_DOUBLE_EQ(spread.median, c.median);
        EXPECT_DOUBLE_EQ(spread.least, c.least);
        EXPECT_DOUBLE_EQ(spread.most, c.most);
    }
    // Seconds are rounded before they are split, so 59.6 carries over to a full minute instead of
    // showing 0:60. Hours appear once there are some: 3723 = 3600 + 2 * 60 + 3.
    EXPECT_EQ(balance::ClockText(0.4), "0:00");
    EXPECT_EQ(balance::ClockText(59.6), "1:00");
    EXPECT_EQ(balance::ClockText(246), "4:06");
    EXPECT_EQ(balance::ClockText(3723), "1:02:03");
}

// Steps are listed as the games reached them, the ones no game reached at the end with dashes.
TEST(BalanceReport, TheTableListsEveryStepInTheOrderTheGamesReachedIt) {
    // The bridge opens at 400 and 200, a median of 300; the well opens in the first game alone, at
    // 300.
    const std::vector<GameFigures> games = {
        Play({Opened(300, BuildingKind::Well, 1, true), Opened(400, BuildingKind::Bridge, 1, true)}, 500, 1),
        Play({Opened(200, BuildingKind::Bridge, 1, true)}, 500, 2)};
    const balance::BalanceReport report({2, 500.0f, "watch"}, games);

    std::vector<std::string> order;
    for (const balance::StepRow& row : report.Steps()) {
        order.push_back(row.step);
    }
    // Bridge and well tie at a median of 300, and the bridge, which both games reached, is
    // expected first. The two steps without a time follow in the world's order.
    EXPECT_EQ(order, (std::vector<std::string>{"Island-1", "Bridge-1", "Well-1", "Island-2", "AxeForce-2"}));
    const balance::StepRow& bridge = report.Steps()[1];
    EXPECT_EQ(bridge.time.games, 2);
    EXPECT_DOUBLE_EQ(bridge.time.median, 300.0);

    const std::string text = report.ToText();
    // The columns are median, least, most and the games that got there: 300, 200 and 400 s for the
    // bridge. The spacing is part of the match, so a changed column width fails here.
    for (const char* line : {"Bridge-1                   5:00     3:20     6:40     2/2",
                             "Well-1                     5:00     5:00     5:00     1/2",
                             "AxeForce-2                    -        -        -     0/2"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
    }
    const std::string json = report.ToJson();
    EXPECT_NE(json.find("\"Step\": \"Well-1\""), std::string::npos);
    EXPECT_NE(json.find("\"Purchase\": "), std::string::npos);
}

// A wall is a stretch without a building opened longer than the threshold, up to the world's end;
// one the game ended in waits for the cheapest building still closed and holds what the player held.
TEST(GameFigures, WallsAndWhatTheyWaitedFor) {
    // Buildings open at 50, 60 and 700, so one gap passes 300 s: the 640 from 60 on. Counting the
    // upgrade at 200 would cut it to 500, and counting the time after the well would add a second
    // wall of 1300.
    const TraceEvent bridge = Opened(50, BuildingKind::Bridge, 1, true);
    const TraceEvent island = Opened(60, BuildingKind::Island, 2, false);
    const TraceEvent upgrade = Upgraded(200, true);
    const TraceEvent well = Opened(700, BuildingKind::Well, 1, true);

    const GameFigures finished = Play({bridge, island, upgrade, well}, 2000);
    const std::vector<balance::Wall> walls = finished.Walls(300.0f);
    ASSERT_EQ(walls.size(), 1u) << "an upgrade is no building; nothing after the world's end";
    EXPECT_EQ(walls[0].waitingFor, "Well-1");
    EXPECT_FLOAT_EQ(walls[0].from, 60.0f);
    EXPECT_FLOAT_EQ(walls[0].seconds, 640.0f);
    EXPECT_TRUE(walls[0].passed);
    EXPECT_TRUE(finished.Walls(700.0f).empty());

    // Fed by hand instead of through Play, because the closing sample must also carry the level
    // and wood that the open wall reports.
    GameFigures stuck(1);
    stuck.OnStart(SmallWorld());
    stuck.OnEvent(island);
    trace::TraceSample last;
    last.second = 1000;
    last.level = 3;
    last.wood = 4000;
    stuck.OnSample(last);
    const std::vector<balance::Wall> stuckWalls = stuck.Walls(300.0f);
    ASSERT_EQ(stuckWalls.size(), 1u);
    EXPECT_EQ(stuckWalls[0].waitingFor, "Bridge-1") << "30 wood is cheaper than the well";
    EXPECT_FALSE(stuckWalls[0].passed);
    // From the island at 60 to the end at 1000. A free opening ends a wall as a paid one does.
    EXPECT_FLOAT_EQ(stuckWalls[0].seconds, 940.0f);
    EXPECT_EQ(stuckWalls[0].level, 3);
    EXPECT_EQ(stuckWalls[0].wood, 4000);
}
