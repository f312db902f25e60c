/*
 * Checks the two printed forms of a simulation's result, JSON and one line of text. Both are made
 * from the same sample, in which single fields are changed to reach the special cases: a finished
 * tutorial and a run without a game.
 */
#include <gtest/gtest.h>

#include "app/SimulationSummary.h"

namespace {

// The tutorial phase is left unset, so a test that needs one must set it.
SimulationSummary Sample() {
    SimulationSummary summary;
    summary.level = 3;
    summary.experience = 40;
    summary.coins = 15;
    summary.wood = 120;
    summary.openBuildings = {{"Island", 2}, {"Bridge", 1}};
    summary.devicePerformance = "Medium";
    summary.offersAccepted = 2;
    summary.offersDeclined = 5;
    summary.frames = 900;
    summary.gameSeconds = 30.0;
    summary.wallSeconds = 0.5;
    summary.hasGame = true;
    return summary;
}

} // namespace

TEST(SimulationSummary, JsonHoldsEveryFieldAndNullWhenTheTutorialIsOver) {
    SimulationSummary summary = Sample();
    summary.tutorialPhase = 4;
    const std::string withPhase = summary.ToJson();
    // The fields are searched as plain text, so the space after each colon is part of the expected
    // format.
    for (const char* field :
         {"\"Level\": 3", "\"Experience\": 40", "\"Coins\": 15", "\"Wood\": 120", "\"Island\": 2",
          "\"Bridge\": 1", "\"TutorialPhase\": 4", "\"Frames\": 900", "\"GameSeconds\": 30",
          "\"WallSeconds\": 0.5", "\"DevicePerformance\": \"Medium\"", "\"OffersAccepted\": 2",
          "\"OffersDeclined\": 5"}) {
        EXPECT_NE(withPhase.find(field), std::string::npos) << field << " in " << withPhase;
    }
    // Island before Bridge is the order of the sample and not the alphabetical one, so sorting the
    // kinds would fail here.
    EXPECT_LT(withPhase.find("\"Island\""), withPhase.find("\"Bridge\"")) << "kinds keep their order";

    summary.tutorialPhase.reset();
    const std::string done = summary.ToJson();
    EXPECT_NE(done.find("\"TutorialPhase\": null"), std::string::npos) << done;
    // This is the lowest 32-bit int, which must not turn up in place of an empty phase.
    EXPECT_EQ(done.find("-2147483648"), std::string::npos);
}

TEST(SimulationSummary, TextShowsOnlyTheTimingWithoutAGame) {
    SimulationSummary summary = Sample();
    EXPECT_NE(summary.ToText().find("Level 3 (40 experience), 15 coins, 120 wood; open: 2 Island, 1 Bridge"),
              std::string::npos)
        << summary.ToText();
    summary.hasGame = false;
    // The speed is game time over wall time, 30 / 0.5 = 60. The whole string is compared, so a
    // leftover level or coin part would fail.
    EXPECT_EQ(summary.ToText(), "900 frames, 30.0 game seconds in 0.50 s (60 times real time)");
}
