#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include <fmt/format.h>

#include "app/AppOptions.h"
#include "app/autoplay/AutoplayReport.h"
#include "app/autoplay/HeadlessSession.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Log.h"
#include "persistence/GameProgressModels.h"

namespace fs = std::filesystem;
using autoplay::RunHeadlessSession;
using autoplay::SessionOptions;
using autoplay::SessionResult;

namespace {

// A kind the summary does not list gives -1, which keeps it apart from a listed kind with none
// open.
int OpenCount(const SimulationSummary& summary, std::string_view kind) {
    for (const auto& [name, count] : summary.openBuildings) {
        if (name == kind) {
            return count;
        }
    }
    return -1;
}

// The error lines a run logged.
class ErrorLines : public engine::LogSink {
public:
    void Write(engine::LogLevel level, std::string_view line) override {
        if (level == engine::LogLevel::Error) {
            // The view does not own its text, so the line is copied to be readable after the run.
            lines.emplace_back(line);
        }
    }
    std::vector<std::string> lines;
};

// A file that cannot be opened reads as an empty string, not as an error. Two missing files would
// therefore compare equal, so a caller comparing files must also check that there is something in
// them.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int Occurrences(const std::string& text, std::string_view part) {
    int count = 0;
    // The search resumes one character after the last hit, so overlapping matches count too: "aa"
    // occurs twice in "aaa".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// The offers' outcomes in the summary and the bot's line are those the game logged.
void ExpectOutcomesAsLogged(const SessionResult& result, const std::string& analytics) {
    // The match includes the space after the colon, so these counts depend on how the analytics
    // writer spaces its JSON.
    const int accepted = Occurrences(analytics, "\"State\": \"Accepted\"");
    const int declined = Occurrences(analytics, "\"State\": \"Declined\"");
    EXPECT_EQ(result.summary.offersAccepted, accepted);
    EXPECT_EQ(result.summary.offersDeclined, declined);
    const std::string report = autoplay::AutoplayReport(result.bot, result.summary);
    EXPECT_NE(report.find(fmt::format("{} offers accepted and {} declined after {} taps on DOUBLE", accepted,
                                      declined, result.bot.doubleTaps)),
              std::string::npos)
        << report;
    EXPECT_NE(result.summary.ToJson().find(fmt::format("\"OffersAccepted\": {}", accepted)),
              std::string::npos);
}

// The log file without the lines that carry the machine's own timings: the durations, and the
// device's rating, which the processor test measures against the clock (a loaded machine rates
// lower, and the rating only chooses how the game is drawn).
std::string LogOf(const fs::path& file) {
    std::ifstream in(file);
    std::string kept;
    for (std::string line; std::getline(in, line);) {
        if (line.find("(ms)") == std::string::npos && line.find("PERFORMANCE TESTS.") == std::string::npos) {
            kept += line + "\n";
        }
    }
    return kept;
}

// A summary without what the machine's own clock decides.
std::string GameOf(SimulationSummary summary) {
    summary.wallSeconds = 0.0;
    return summary.ToJson();
}

int OpenTotal(const SimulationSummary& summary) {
    int total = 0;
    for (const auto& entry : summary.openBuildings) {
        total += entry.second;
    }
    return total;
}

// The shipped world in a data folder of its own, emptied before and after.
class AutoplaySessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep test processes that run side by side out of each
        // other's folders.
        _data =
            fs::temp_directory_path() / ("ti-autoplay-" + std::to_string(::getpid()) + "-" + test->name());
        // A save left here by an earlier run would be continued instead of a new game starting.
        // Removing a folder that does not exist is no error.
        fs::remove_all(_data);
        UseDataDirectory(_data);
    }
    void TearDown() override { fs::remove_all(_data); }

    void UseDataDirectory(const fs::path& data) { _data = data; }

    SessionOptions Options(float seconds, std::uint64_t seed, bool autoplay = true) const {
        SessionOptions options;
        options.folders.dataDir = _data;
        // The environment variable wins over the content path compiled into the test, so the same
        // binary can run against content in another place.
        const char* content = std::getenv("TIMBER_TEST_CONTENT_DIR");
        options.folders.contentDir = content ? fs::path(content) : fs::path(TIMBER_SOURCE_CONTENT_DIR);
        options.echoLogMessages = false;
        options.seconds = seconds;
        options.seed = seed;
        options.autoplay = autoplay;
        return options;
    }
    SessionResult Play(float seconds, std::uint64_t seed, bool autoplay = true) const {
        return RunHeadlessSession(Options(seconds, seed, autoplay));
    }

    fs::path _data;
};

} // namespace

TEST_F(AutoplaySessionTest, TheBotChopsCollectsAndBuildsOnTheShippedWorld) {
    ErrorLines errors;
    SessionOptions options = Options(300.0f, 11);
    // The session gets a plain pointer, so the sink must outlive the run.
    options.logSink = &errors;
    const SessionResult result = RunHeadlessSession(options);
    const SimulationSummary& summary = result.summary;

    EXPECT_GE(result.bot.resourcesEmptied, 10) << "trees felled and chests emptied";
    EXPECT_GE(result.bot.dropsCollected, 20);
    EXPECT_GE(summary.level, 2);
    EXPECT_GE(OpenCount(summary, "ExchangeShop"), 1) << "paid for with chopped wood";
    EXPECT_GE(OpenCount(summary, "Bridge"), 1);
    EXPECT_GE(OpenCount(summary, "Island"), 2) << "walked over the bridge onto the next island";
    // A summary without a tutorial phase counts as 1000 and passes.
    EXPECT_GE(summary.tutorialPhase.value_or(1000), 4) << "the first tutorial phases are done";
    EXPECT_GE(result.bot.doubleTaps + result.bot.declineTaps, 1);
    EXPECT_GE(summary.offersAccepted, 1) << "videos are watched to their end";
    ExpectOutcomesAsLogged(result, ReadText(_data / "analytics.jsonl"));
    EXPECT_NEAR(summary.gameSeconds, 300.0, 0.1);
    // The message is evaluated only when the expectation fails, so front() is not reached with an
    // empty list.
    EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
}

// The bot plays as a player would when videos do not come or are closed early: it takes the plain
// share where DOUBLE is off, and gets no doubled offer and no free upgrade for a video it did not
// watch to the end.
TEST_F(AutoplaySessionTest, WithoutWatchedVideosTheBotGetsOnlyThePlainShares) {
    for (engine::sdk::AdPolicy policy : {engine::sdk::AdPolicy::None, engine::sdk::AdPolicy::Skip}) {
        const std::string name(engine::sdk::AdPolicyName(policy));
        SCOPED_TRACE(name);
        SessionOptions options = Options(600.0f, 5);
        // Each policy plays in a subfolder of its own. In a shared one the second run would
        // continue the first one's save and add to its analytics, or mix the two policies'
        // results.
        options.folders.dataDir = _data / name;
        options.ads = policy;
        const SessionResult result = RunHeadlessSession(options);
        const std::string analytics = ReadText(_data / name / "analytics.jsonl");

        EXPECT_GE(result.bot.declineTaps, 3) << "offers are still answered";
        if (policy == engine::sdk::AdPolicy::None) {
            EXPECT_EQ(result.bot.doubleTaps, 0) << "DOUBLE is off without a video";
        } else {
            EXPECT_GE(result.bot.doubleTaps, 1) << "DOUBLE is on while a video is loaded";
        }
        EXPECT_EQ(result.summary.offersAccepted, 0) << "a tap on DOUBLE is no accepted offer";
        ExpectOutcomesAsLogged(result, analytics);
        EXPECT_EQ(result.bot.freeUpgradesTaken, 0);
        // This shows that offers were logged at all. Without it, the two checks for absent text
        // below would also pass on an empty or missing file.
        EXPECT_NE(analytics.find("\"ActivateOffer\""), std::string::npos);
        EXPECT_EQ(analytics.find("\"State\": \"Accepted\""), std::string::npos);
        EXPECT_EQ(analytics.find("\"IsPaid\": \"False\""), std::string::npos);
    }
}

TEST_F(AutoplaySessionTest, TheSameSeedPlaysTheSameGame) {
    const SessionResult first = Play(150.0f, 3);
    // Without this the second run would load the first one's save and play on from there, not from
    // the start.
    fs::remove_all(_data);
    const SessionResult second = Play(150.0f, 3);

    EXPECT_EQ(GameOf(first.summary), GameOf(second.summary));
    // Two games in which nothing happened would be equal as well, so at least one of these amounts
    // must have grown.
    EXPECT_GT(first.summary.wood + first.summary.coins + first.summary.experience, 0)
        << "the games compared did something";
}

// Each game has its world, its folders, its log, its ad network and its seed: two at once on two
// threads play exactly the games they play alone, down to the bytes they leave behind.
TEST_F(AutoplaySessionTest, GamesOnTwoThreadsAtOncePlayAsTheyDoAlone) {
#ifdef __EMSCRIPTEN__
    // The skip returns from the test body, so no thread is started in that build.
    GTEST_SKIP() << "the browser build runs on one thread";
#endif
    // The seed and the folder go in, and the strings are filled by play. Each thread writes to its
    // own Game only, so the results need no lock.
    struct Game {
        Game(std::uint64_t s, fs::path f) : seed(s), folder(std::move(f)) {}
        std::uint64_t seed;
        fs::path folder;
        std::string summary;
        std::string progress;
        std::string analytics;
        std::string log;
    };
    // Both lists hold the same seeds in the same order, because the results are compared by index.
    // Only the folders differ.
    std::vector<Game> alone{{21, _data / "alone-a"}, {22, _data / "alone-b"}};
    std::vector<Game> together{{21, _data / "together-a"}, {22, _data / "together-b"}};
    auto play = [this](Game& game) {
        SessionOptions options = Options(120.0f, game.seed);
        options.folders.dataDir = game.folder;
        game.summary = GameOf(RunHeadlessSession(options).summary);
        // The files are read after the session has returned, in the same thread that ran it.
        game.progress = ReadText(game.folder / "GameProgress.dat");
        game.analytics = ReadText(game.folder / "analytics.jsonl");
        game.log = LogOf(game.folder / "timber-isles.log");
    };
    for (Game& game : alone) {
        play(game);
    }
    {
        // Emscripten's library has std::thread but not std::jthread.
        std::vector<std::thread> threads;
        for (Game& game : together) {
            // The reference stands for the element in the vector, not for the loop's variable, so
            // it stays valid after the iteration. The vector must not grow while the threads run.
            threads.emplace_back([&play, &game] { play(game); });
        }
        // All results are read after this point. Destroying a thread that was not joined would
        // also end the whole program.
        for (std::thread& thread : threads) {
            thread.join();
        }
    }
    for (std::size_t i = 0; i < alone.size(); ++i) {
        SCOPED_TRACE(alone[i].seed);
        EXPECT_EQ(together[i].summary, alone[i].summary);
        EXPECT_EQ(together[i].progress, alone[i].progress);
        EXPECT_EQ(together[i].analytics, alone[i].analytics);
        EXPECT_EQ(together[i].log, alone[i].log);
        // The fixed size of the save also rules out that two unreadable files, both read as empty,
        // passed for equal ones.
        EXPECT_EQ(alone[i].progress.size(), 64000u);
        EXPECT_FALSE(alone[i].analytics.empty()) << "the game sent its events";
        EXPECT_NE(alone[i].log.find("Flurry Log Event"), std::string::npos) << "and logged them";
    }
    // If the seed had no effect, every comparison above could still hold. Different saves show
    // that it reaches the game.
    EXPECT_NE(alone[0].progress, alone[1].progress) << "two seeds, two games";
}

TEST_F(AutoplaySessionTest, ASecondRunContinuesTheSavedGame) {
    const SessionResult first = Play(240.0f, 5);
    // A fresh game has one building open, so three or more prove that there is progress for the
    // second run to lose.
    ASSERT_GE(OpenTotal(first.summary), 3);

    // Without the bot nothing is spent or opened: the second run shows what the first one saved.
    const SessionResult second = Play(10.0f, 6, false);
    EXPECT_EQ(second.summary.level, first.summary.level);
    EXPECT_EQ(second.summary.experience, first.summary.experience);
    EXPECT_EQ(second.summary.coins, first.summary.coins);
    EXPECT_GE(second.summary.wood, first.summary.wood) << "drop left lying may come back as wood";
    EXPECT_EQ(second.summary.openBuildings, first.summary.openBuildings);
    EXPECT_EQ(second.summary.tutorialPhase, first.summary.tutorialPhase);
}

TEST_F(AutoplaySessionTest, ACorruptSaveIsSetAsideAndTheGameStartsAfresh) {
    // SetUp leaves no folder behind, and an output stream does not create one.
    fs::create_directories(_data);
    const std::string garbage(5000, '\x7f');
    // The temporary stream is closed at the end of the statement, so all the bytes are on file
    // before the game starts.
    std::ofstream(_data / "GameProgress.dat", std::ios::binary) << garbage;

    const SessionResult result = Play(10.0f, 8, false);
    EXPECT_EQ(result.summary.level, 1);
    EXPECT_EQ(result.summary.wood, 0);
    EXPECT_EQ(OpenTotal(result.summary), 1) << "only the first island, opened by the tutorial";

    int setAside = 0;
    for (const auto& entry : fs::directory_iterator(_data)) {
        const std::string name = entry.path().filename().string();
        // Searching backwards from position 0 can match only at the start of the name, so whatever
        // follows "corrupt" is accepted.
        if (name.rfind("GameProgress.dat.corrupt", 0) == 0) {
            ++setAside;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_EQ(kept, garbage) << "the bad file is kept as it was";
        }
    }
    EXPECT_EQ(setAside, 1);
    EXPECT_TRUE(fs::exists(_data / "GameProgress.dat")) << "the fresh game was saved in its place";
}

TEST_F(AutoplaySessionTest, AmountsDueBeyondTheIntRangePlayOn) {
    // A damaged save can hold any price and any amount paid; the bot adds up what is due from
    // them, which must stay defined (the sanitized suite stops at an overflow).
    const SessionResult first = Play(60.0f, 3);
    // A fresh game starts at level 1, so the saved one must be past that for the last check to
    // mean anything.
    ASSERT_GE(first.summary.level, 2) << "a fresh game in place of a refused save must tell apart";
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(engine::ReadWholeFile(_data / "GameProgress.dat", bytes));
    auto models = std::make_unique<GameProgressModels>();
    models->Container().Deserialize(bytes, 0);
    int damaged = 0;
    for (BuildingModel* building : models->Buildings.GetBuildings()) {
        for (auto& cost : building->Costs) {
            // The price becomes 2147483647 and the amount paid -2147483647, which leaves
            // 4294967294 due. That is about twice what an int can hold, even before several prices
            // are added up.
            cost->TotalAmount = std::numeric_limits<int>::max();
            cost->Amount = std::numeric_limits<int>::min() + 1;
            // Prices of open buildings are changed too, but only those of closed ones are counted.
            // The count is of price entries, not of buildings.
            damaged += building->IsOpen ? 0 : 1;
        }
    }
    ASSERT_GT(damaged, 1) << "no closed building with a price to damage";
    models->Container().Serialize(bytes, 0);
    // Opening the file this way empties it first, so the damaged bytes replace the old save
    // completely, and the stream closes before the next run reads it.
    std::ofstream(_data / "GameProgress.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    // This run uses the same folder and so loads the damaged save. The bot has to be on, since it
    // is the one that adds up the amounts due.
    const SessionResult damagedRun = Play(10.0f, 3);
    EXPECT_TRUE(damagedRun.started);
    EXPECT_GE(damagedRun.summary.level, first.summary.level) << "the damaged save was played, not refused";
}

// The frame count is taken before anything runs: a span that cannot be counted in frames must be
// refused up front instead of overflowing into a run that does nothing and reports success.
TEST(SessionFrameCountTest, CountsFramesOrRefusesSpansThatCannotBeCounted) {
    const float infinity = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // An empty frames value means that the span is refused, which differs from a valid count of 0.
    struct Case {
        float seconds;
        float dt;
        std::optional<long> frames;
    };
    // A span of 60 s at 1/30 must give exactly 1800 although 1/30 has no exact float, while 0.4 s
    // at 1 s a frame gives 0. Refused are 1e30 s at 0.5, which would be 2e30 frames and too many
    // for a long, and 1 s at 1e-40, whose quotient of 1e40 exceeds even a float. NaN, negative
    // spans and steps of zero or less are refused as well.
    const Case cases[] = {
        {60.0f, 1.0f / 30.0f, 1800}, {0.0f, 0.5f, 0},   {1.0f, 1.0f, 1},    {0.4f, 1.0f, 0},
        {infinity, 0.1f, {}},        {1e30f, 0.5f, {}}, {1.0f, 1e-40f, {}}, {nan, 0.1f, {}},
        {-1.0f, 0.1f, {}},           {1.0f, 0.0f, {}},  {1.0f, -0.5f, {}},  {1.0f, nan, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(autoplay::FrameCount(c.seconds, c.dt), c.frames) << c.seconds << " s at " << c.dt;
    }
}
