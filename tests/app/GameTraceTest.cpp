#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/autoplay/HeadlessSession.h"
#include "app/trace/TraceJsonLines.h"
#include "app/trace/TraceSink.h"

namespace fs = std::filesystem;

namespace {

// Keeps a trace as it comes.
struct RecordedTrace : trace::TraceSink {
    // The records arrive by reference and are copied, so they can be examined after the session
    // has ended.
    void OnStart(const trace::TraceStart& s) override { starts.push_back(s); }
    void OnSample(const trace::TraceSample& sample) override { samples.push_back(sample); }
    void OnEvent(const trace::TraceEvent& event) override { events.push_back(event); }

    // Picks the events whose body holds an E and pairs each with its time, in the order they came.
    // Pointers into the variants are not kept: the bodies are copied out.
    template <typename E> std::vector<std::pair<float, E>> Events() const {
        std::vector<std::pair<float, E>> found;
        for (const trace::TraceEvent& event : events) {
            if (const E* e = std::get_if<E>(&event.body)) {
                found.emplace_back(event.time, *e);
            }
        }
        return found;
    }

    std::vector<trace::TraceStart> starts;
    std::vector<trace::TraceSample> samples;
    std::vector<trace::TraceEvent> events;
};

std::string ReadWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The summary without what the machine's clock decides.
std::string GameOf(SimulationSummary summary) {
    // The summary was passed by value, so the caller's own keeps its measured time.
    summary.wallSeconds = 0.0;
    return summary.ToJson();
}

// Seed 1 gets through the tutorial, to the sawmill and the upgrade shop, an exchange and offers of
// both answers within these seconds.
constexpr float TracedSeconds = 300.0f;
constexpr std::uint64_t TracedSeed = 1;

class GameTraceTest : public ::testing::Test {
protected:
    void SetUp() override {
        _data = fs::temp_directory_path() / ("ti-trace-" + std::to_string(::getpid()));
        fs::remove_all(_data);
    }
    void TearDown() override { fs::remove_all(_data); }

    // Both sessions of a comparison use these same options; only the folder differs, so neither
    // finds the other's save.
    autoplay::SessionOptions Options(const std::string& folder) const {
        autoplay::SessionOptions options;
        options.folders.dataDir = _data / folder;
        const char* content = std::getenv("TIMBER_TEST_CONTENT_DIR");
        // The environment decides where the content lies, with the source tree's directory as the
        // fallback.
        options.folders.contentDir = content ? fs::path(content) : fs::path(TIMBER_SOURCE_CONTENT_DIR);
        options.echoLogMessages = false;
        options.seconds = TracedSeconds;
        options.seed = TracedSeed;
        options.autoplay = true;
        return options;
    }

    fs::path _data;
};

} // namespace

// The tracer only reads: the traced game leaves the same save, analytics and summary behind.
TEST_F(GameTraceTest, ATracedGamePlaysAsAnUntracedOne) {
    RecordedTrace recorded;
    autoplay::SessionOptions traced = Options("traced");
    // SetUp removed the directory above this one as well. Creating it here gives the trace file,
    // which lies outside the game's own folder, a place to be written.
    fs::create_directories(traced.folders.dataDir);
    trace::TraceJsonLines file(_data / "trace.jsonl");
    traced.traceSinks = {&recorded, &file};
    const autoplay::SessionResult withTrace = autoplay::RunHeadlessSession(traced);
    // The file is closed before it is read back below, so no line is still waiting in a buffer.
    ASSERT_TRUE(file.Close());
    const autoplay::SessionResult withoutTrace = autoplay::RunHeadlessSession(Options("untraced"));

    EXPECT_EQ(GameOf(withTrace.summary), GameOf(withoutTrace.summary));
    EXPECT_EQ(ReadWholeFile(_data / "traced" / "GameProgress.dat"),
              ReadWholeFile(_data / "untraced" / "GameProgress.dat"));
    EXPECT_EQ(ReadWholeFile(_data / "traced" / "analytics.jsonl"),
              ReadWholeFile(_data / "untraced" / "analytics.jsonl"));

    // The file holds a line per record, in the order they came.
    std::ifstream lines(_data / "trace.jsonl");
    std::vector<std::string> types;
    for (std::string line; std::getline(lines, line);) {
        const auto at = line.find("\"type\": \"");
        ASSERT_NE(at, std::string::npos) << line;
        // The searched text is 9 characters long, quotes included, so the value starts at at + 9
        // and runs to the next quote.
        types.push_back(line.substr(at + 9, line.find('"', at + 9) - at - 9));
    }
    // One line for the start, then one for each sample and event. A sink that dropped or doubled a
    // record would break the sum.
    ASSERT_EQ(types.size(), 1 + recorded.samples.size() + recorded.events.size());
    EXPECT_EQ(types.front(), "Start");
    EXPECT_EQ(std::count(types.begin(), types.end(), "Sample"), static_cast<long>(recorded.samples.size()));
}

TEST_F(GameTraceTest, TheTraceFollowsTheGameSecondBySecondAndTellsWhatHappened) {
    RecordedTrace trace;
    autoplay::SessionOptions options = Options("game");
    options.traceSinks = {&trace};
    const SimulationSummary summary = autoplay::RunHeadlessSession(options).summary;

    ASSERT_EQ(trace.starts.size(), 1u);
    const trace::TraceStart& start = trace.starts.front();
    ASSERT_FALSE(trace.samples.empty());
    // A sample for every second from the first after the game started to the last of the run.
    EXPECT_GE(static_cast<float>(trace.samples.front().second), start.time - 0.01f);
    // For a start at 2.3 the first sample must be second 3: not before the start, and less than a
    // second after it. The 0.01 above allows for float rounding when the start falls on a whole
    // second.
    EXPECT_LT(static_cast<float>(trace.samples.front().second), start.time + 1.0f);
    for (std::size_t i = 1; i < trace.samples.size(); ++i) {
        // Steps of exactly one rule out both gaps and repeats.
        ASSERT_EQ(trace.samples[i].second, trace.samples[i - 1].second + 1) << "after sample " << i - 1;
    }
    const trace::TraceSample& last = trace.samples.back();
    EXPECT_EQ(last.second, static_cast<int>(TracedSeconds));
    EXPECT_EQ(last.level, summary.level);
    EXPECT_EQ(last.experience, summary.experience);
    EXPECT_EQ(last.wood, summary.wood);
    EXPECT_EQ(last.coins, summary.coins);

    // The comparison is strict, so several events of the same frame may share a time.
    EXPECT_TRUE(std::is_sorted(trace.events.begin(), trace.events.end(),
                               [](const auto& a, const auto& b) { return a.time < b.time; }));

    // What was open at the start and what opened since is what the game ended with.
    std::map<std::string, int> open;
    for (const trace::TracedBuilding& building : start.buildings) {
        // Closed buildings add 0. The trace counts by kind because the summary does too.
        open[EnumToString(building.kind)] += building.open ? 1 : 0;
    }
    std::map<std::string, bool> paidFor;
    for (const auto& [time, opened] : trace.Events<trace::BuildingOpened>()) {
        ++open[EnumToString(opened.kind)];
        // Openings are looked up by step name, kind and id together, as several buildings share a
        // kind.
        paidFor[trace::StepName(opened.kind, opened.id)] = opened.paid;
    }
    int openTotal = 0;
    for (const auto& [kind, count] : summary.openBuildings) {
        EXPECT_EQ(open[kind], count) << kind;
        openTotal += count;
    }
    EXPECT_EQ(last.openBuildings, openTotal);
    // The lookup throws if the building didn't open in this run, which fails the test instead of
    // passing as unpaid.
    EXPECT_TRUE(paidFor.at("ExchangeShop-1")) << "bought with chopped wood";
    EXPECT_FALSE(paidFor.at("Island-2")) << "walked onto";

    // Whole lots at the world's rate (no doubled rate comes up this early).
    const auto exchanges = trace.Events<trace::WoodExchanged>();
    ASSERT_FALSE(exchanges.empty());
    // The rate is a divisor below, so a zero has to stop the test here.
    ASSERT_GT(start.exchangeWood, 0);
    // At a rate of 10 wood for 3 coins, 40 wood would have to bring 12. The division comes first
    // and loses nothing, since the remainder has just been checked to be 0.
    for (const auto& [time, exchange] : exchanges) {
        EXPECT_GT(exchange.wood, 0);
        EXPECT_EQ(exchange.wood % start.exchangeWood, 0) << "at " << time;
        EXPECT_EQ(exchange.wood / start.exchangeWood * start.exchangeCoins, exchange.coins) << "at " << time;
    }
    ASSERT_FALSE(trace.Events<trace::SawmillCollected>().empty());

    // Every answer belongs to an offer shown before it, and both answers came up.
    const auto shown = trace.Events<trace::OfferShown>();
    const auto answered = trace.Events<trace::OfferAnswered>();
    ASSERT_FALSE(answered.empty());
    // There may be more offers than answers, as the run can end with an offer still open.
    ASSERT_LE(answered.size(), shown.size());
    bool accepted = false, declined = false;
    // Answers are matched to offers by position. That holds as long as an offer is answered before
    // the next one is shown; an offer passed over without an answer would shift all later pairs.
    for (std::size_t i = 0; i < answered.size(); ++i) {
        EXPECT_EQ(answered[i].second.kind, shown[i].second.kind);
        EXPECT_GE(answered[i].first, shown[i].first);
        (answered[i].second.accepted ? accepted : declined) = true;
    }
    EXPECT_TRUE(accepted && declined);
    EXPECT_FALSE(trace.Events<trace::AdShown>().empty());

    // The tutorial's phases one after another, the last one marked.
    const auto phases = trace.Events<trace::TutorialPhaseDone>();
    // Phases done before the start have no event. With 2 of 5 done, three events would follow,
    // numbered 3, 4 and 5, and only 5 marked as last.
    ASSERT_EQ(static_cast<int>(phases.size()), start.tutorialPhases - start.tutorialPhasesDone);
    for (std::size_t i = 0; i < phases.size(); ++i) {
        EXPECT_EQ(phases[i].second.phase, start.tutorialPhasesDone + static_cast<int>(i) + 1);
        EXPECT_EQ(phases[i].second.last, i + 1 == phases.size());
    }
    // The summary agrees that the tutorial is over: it names no phase in progress.
    EXPECT_FALSE(summary.tutorialPhase.has_value());
}

// A world may price a building in several costs of one kind, each up to the most a count holds: the
// trace tells the whole price as that most rather than a sum run past it.
TEST_F(GameTraceTest, APriceOfSeveralCostsOfOneKindStopsAtTheLargestCount) {
    const fs::path content = _data / "content";
    fs::create_directories(_data);
    fs::copy(Options("priced").folders.contentDir, content, fs::copy_options::recursive);
    std::string document = ReadWholeFile(content / "GameConfig.dat");
    const std::string costs = "<Costs>";
    const std::string cost =
        "<ResourceConfig><Id>0</Id><Kind>0</Kind><Amount>2147483647</Amount></ResourceConfig>";
    const auto at = document.find(costs);
    ASSERT_NE(at, std::string::npos);
    document.insert(at + costs.size(), cost + cost);
    std::ofstream(content / "GameConfig.dat", std::ios::binary | std::ios::trunc) << document;

    RecordedTrace recorded;
    autoplay::SessionOptions options = Options("priced");
    options.folders.contentDir = content;
    options.seconds = 3.0f;
    options.traceSinks = {&recorded};
    autoplay::RunHeadlessSession(options);
    ASSERT_EQ(recorded.starts.size(), 1u);
    const auto& buildings = recorded.starts[0].buildings;
    EXPECT_TRUE(std::any_of(buildings.begin(), buildings.end(), [](const trace::TracedBuilding& b) {
        return b.wood == std::numeric_limits<int>::max();
    }));
    EXPECT_TRUE(std::none_of(buildings.begin(), buildings.end(),
                             [](const trace::TracedBuilding& b) { return b.wood < 0; }));
}
