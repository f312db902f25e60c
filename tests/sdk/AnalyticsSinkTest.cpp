/*
 * Sends events through the world's analytics sink and compares them with the lines read back from
 * `analytics.jsonl`. The fixture gives each test an empty data directory, so line counts start
 * from zero. Moving that directory through the platform changes where the next event goes, and
 * pointing it at a plain file is how the tests make a write fail. The JSON text is also checked
 * without any file, through the static `ToJsonLine`, which the watcher test uses to record what it
 * hears.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "SdkFixture.h"
#include "engine/sdk/AnalyticsSink.h"

using engine::sdk::AnalyticsSink;
using Parameters = std::vector<AnalyticsSink::Parameter>;

namespace {

// A file that cannot be opened gives an empty list, so a missing log shows up as a wrong count and
// not as an exception. `getline` strips the newline, so the expected lines are written without
// one.
std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    return lines;
}

using AnalyticsSinkTest = SdkFixture;

TEST_F(AnalyticsSinkTest, EveryEventIsAppendedAsOneJsonLineInParameterOrder) {
    AnalyticsSink& sink = world.Get<AnalyticsSink>();
    ASSERT_TRUE(
        sink.LogEvent("OpenBuilding", Parameters{{"Kind", "Sawmill"}, {"Id", "3"}, {"AppVersion", "0.1.0"}}));
    // Zeta before Alpha shows that the parameters keep the caller's order and are not sorted by
    // name.
    ASSERT_TRUE(sink.LogEvent("PresentOffer", Parameters{{"Zeta", "1"}, {"Alpha", "2"}}));

    EXPECT_EQ(sink.FilePath(), _dir / "analytics.jsonl");
    EXPECT_EQ(
        ReadLines(sink.FilePath()),
        (std::vector<std::string>{
            R"({"event": "OpenBuilding", "params": {"Kind": "Sawmill", "Id": "3", "AppVersion": "0.1.0"}})",
            R"({"event": "PresentOffer", "params": {"Zeta": "1", "Alpha": "2"}})",
        }));
}

TEST_F(AnalyticsSinkTest, EachEventIsOnDiskAtOnceAndFollowsTheDataDirectory) {
    AnalyticsSink& sink = world.Get<AnalyticsSink>();
    ASSERT_TRUE(sink.LogEvent("First", {}));
    // Read while the sink keeps its file open: a game killed now has lost nothing.
    EXPECT_EQ(ReadLines(_dir / "analytics.jsonl").size(), 1u);

    const std::filesystem::path moved = _dir / "moved";
    std::filesystem::create_directories(moved);
    // The sink already has the first file open, so the next event must make it notice the new
    // directory. The old file then stays at one line.
    world.Get<engine::Platform>().SetDataDirectory(moved);
    ASSERT_TRUE(sink.LogEvent("Second", {}));
    EXPECT_EQ(ReadLines(_dir / "analytics.jsonl").size(), 1u);
    EXPECT_EQ(ReadLines(moved / "analytics.jsonl"),
              (std::vector<std::string>{R"({"event": "Second", "params": {}})"}));

    // A data directory that is a file cannot hold one: the event is dropped and that is told.
    const std::filesystem::path blocked = _dir / "blocked";
    // The temporary stream is closed at the end of this statement, so the plain file exists before
    // the directory is switched to it.
    std::ofstream(blocked) << "not a directory";
    world.Get<engine::Platform>().SetDataDirectory(blocked);
    EXPECT_FALSE(sink.LogEvent("Third", {}));
}

// The browser shows every event in its console, including those its storage could not keep.
TEST_F(AnalyticsSinkTest, AWatcherHearsEachEventWhetherOrNotTheFileTakesIt) {
    AnalyticsSink& sink = world.Get<AnalyticsSink>();
    std::vector<std::string> heard;
    auto listen = [&heard](std::string_view name, std::span<const AnalyticsSink::Parameter> parameters) {
        heard.push_back(AnalyticsSink::ToJsonLine(name, parameters));
    };
    // The callback holds the address of `listen`, which itself refers to `heard`. Both are
    // declared before the connection and so outlive it, because locals are destroyed in reverse
    // order.
    auto connection = sink.EventLogged.Connect(decltype(sink.EventLogged)::Callback::FromCallable(&listen));

    ASSERT_TRUE(sink.LogEvent("OpenBuilding", Parameters{{"Kind", "Sawmill"}}));
    const std::filesystem::path blocked = _dir / "blocked";
    std::ofstream(blocked) << "not a directory";
    world.Get<engine::Platform>().SetDataDirectory(blocked);
    EXPECT_FALSE(sink.LogEvent("PresentOffer", Parameters{{"Id", "2"}}));

    EXPECT_EQ(heard, (std::vector<std::string>{
                         "{\"event\": \"OpenBuilding\", \"params\": {\"Kind\": \"Sawmill\"}}\n",
                         "{\"event\": \"PresentOffer\", \"params\": {\"Id\": \"2\"}}\n",
                     }));
}

TEST_F(AnalyticsSinkTest, TextsAreEscapedSoEveryLineStaysValidJson) {
    EXPECT_EQ(AnalyticsSink::ToJsonLine("a\"b", Parameters{{"k\\", "line\nbreak\ttab\x01"}}),
              "{\"event\": \"a\\\"b\", \"params\": {\"k\\\\\": \"line\\nbreak\\ttab\\u0001\"}}\n");
    EXPECT_EQ(AnalyticsSink::ToJsonLine("Empty", {}), "{\"event\": \"Empty\", \"params\": {}}\n");
}

TEST_F(AnalyticsSinkTest, OnlyAKeyOfTwentyUppercaseLettersAndDigitsStartsASession) {
    AnalyticsSink& sink = world.Get<AnalyticsSink>();
    engine::LogCapture log(world.Get<engine::Log>());
    struct Case {
        const char* key;
        bool starts;
    };
    // The lengths are 20, 20, 19 and 21. One sink takes all four keys in turn, so the refusals
    // after the first case also show that a bad key leaves a started sink not started.
    for (const Case& c : {Case{"ABCDEFGHIJ0123456789", true}, Case{"abcdefghij0123456789", false},
                          Case{"ABCDEFGHIJ012345678", false}, Case{"ABCDEFGHIJ0123456789X", false}}) {
        EXPECT_EQ(sink.Start(c.key, true), c.starts) << c.key;
        EXPECT_EQ(sink.IsStarted(), c.starts) << c.key;
    }
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find("abcdefghij"), std::string::npos) << "keys are never logged";
    }
}

} // namespace

namespace {
TEST_F(AnalyticsSinkTest, AFullEventFileStartsAfreshAndOnlyTheOneBeforeIsKept) {
    AnalyticsSink& sink = world.Get<AnalyticsSink>();
    // Parameters are views: the padding lives as long as they do.
    const std::string padding(480, 'p');
    const Parameters parameters{{"Padding", padding}};
    // 1048576 / 500 + 1 is 2098. One line here takes 536 bytes including its newline, so 2098 of
    // them exceed a megabyte, and the 6294 events of the loop come to about 3.37 million bytes,
    // more than two full files can hold.
    const int eventsPerMegabyte = (1 << 20) / 500 + 1;
    for (int i = 0; i < 3 * eventsPerMegabyte; ++i) {
        ASSERT_TRUE(sink.LogEvent("CollectResource", parameters));
    }
    std::filesystem::path older = sink.FilePath();
    older += ".1";
    EXPECT_TRUE(std::filesystem::exists(older));
    // The allowance of 600 bytes leaves room for one 536-byte line that crosses the megabyte mark.
    EXPECT_LE(std::filesystem::file_size(older), (1u << 20) + 600);
    EXPECT_LE(std::filesystem::file_size(sink.FilePath()), (1u << 20) + 600);
    std::filesystem::path oldest = sink.FilePath();
    oldest += ".2";
    EXPECT_FALSE(std::filesystem::exists(oldest));
    EXPECT_LT(ReadLines(older).size() + ReadLines(sink.FilePath()).size(), 3u * eventsPerMegabyte)
        << "the oldest events are gone";
}
} // namespace
