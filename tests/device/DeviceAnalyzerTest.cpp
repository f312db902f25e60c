/*
 * Sorts made-up devices into performance tiers and checks the verdict, which is the tier of the
 * weakest of graphics memory, system memory and CPU. The fixture hands the analyzer invented
 * hardware figures and a fake benchmark, so nothing depends on the machine running the tests, and
 * it counts how often that benchmark is asked for. Analyzers made in one test share a preference
 * store, and a tier stored by one is taken over by the next. A test that wants a fresh verdict
 * therefore has to empty the store first. The CPUAnalyzer tests work without the fixture and check
 * ratings, benchmarks and result texts directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "services/DeviceAnalyzer.h"

namespace fs = std::filesystem;

namespace {

// Makes a result with a chosen time in milliseconds instead of measuring one; finished set to
// false stands for a run stopped by the time limit.
CPUTestResult MathResult(double ms, bool finished = true) {
    CPUTestResult r;
    r.CyclesCount = CPUMathTestConstants::CyclesCount;
    r.Time = std::chrono::duration<double, std::milli>(ms);
    r.Finished = finished;
    return r;
}

// The cases fill this by position, and the first three members are all integers, so a changed
// member order would still compile and swap the figures silently.
struct Device {
    int graphics = 1024;
    int memory = 4096;
    int cores = 8;
    double benchmarkMs = 100;
    std::string model;
};

class DeviceAnalyzerTest : public ::testing::Test {
protected:
    void SetUp() override {
        _file = fs::temp_directory_path() / ("ti-device-" + std::to_string(::getpid()) + ".txt");
        // A file left by an earlier process with the same id would bring a remembered tier into
        // the test, so it goes before the store is opened.
        fs::remove(_file);
        _preferences.Open(_file);
    }
    void TearDown() override { fs::remove(_file); }

    DeviceAnalyzer Analyze(const Device& d) {
        engine::SystemInfo info;
        info.graphicsMemoryMB = d.graphics;
        info.systemMemoryMB = d.memory;
        info.processorCount = d.cores;
        info.deviceModel = d.model;
        double ms = d.benchmarkMs;
        // The benchmark's argument is ignored and the time is captured by value; the counter is
        // reached through the fixture, so it adds up over several analyzers.
        return DeviceAnalyzer(info, _preferences, _log, [this, ms](int) {
            ++benchmarkRuns;
            return MathResult(ms);
        });
    }

    fs::path _file;
    engine::PreferenceStore _preferences;
    engine::Log _log;
    int benchmarkRuns = 0;
};

TEST_F(DeviceAnalyzerTest, TheWeakestPartDecidesTheTierAtTheTableLimits) {
    struct Case {
        Device device;
        DevicePerformance expected;
    };
    // The limits belong to the lower tier: 256 MB of graphics is Low and 257 is Medium, 2048 MB of
    // memory is Medium and 2049 is High, and 260 ms is already Medium.
    const Case cases[] = {
        {{512, 3000, 3, 300, ""}, DevicePerformance::Medium},
        {{1024, 2048, 8, 100, ""}, DevicePerformance::Medium},
        {{1024, 2049, 8, 100, ""}, DevicePerformance::High},
        {{256, 8000, 8, 100, ""}, DevicePerformance::Low},
        {{257, 8000, 8, 100, ""}, DevicePerformance::Medium},
        {{1024, 900, 8, 100, ""}, DevicePerformance::ExtraLow},
        {{1024, 1499, 8, 100, ""}, DevicePerformance::Low},
        {{1024, 8000, 2, 100, ""}, DevicePerformance::Low},
        {{1024, 8000, 8, 260, ""}, DevicePerformance::Medium},
        {{1024, 8000, 8, 480, ""}, DevicePerformance::Low},
    };
    for (const Case& c : cases) {
        // Without this the tier stored for the first row, Medium, would answer for the later rows
        // as well.
        _preferences.DeleteAll();
        EXPECT_EQ(Analyze(c.device).TotalPerformance, c.expected)
            << c.device.graphics << " MB graphics, " << c.device.memory << " MB, " << c.device.cores
            << " cores, " << c.device.benchmarkMs << " ms";
    }
}

TEST_F(DeviceAnalyzerTest, SpecialModelsOverrideInOrderAndAreRemembered) {
    struct Case {
        std::string model;
        int memory;
    };
    // The second name shows that extra characters after the model are accepted. The third contains
    // both models and gets 4096, so SM-G960 is tried first although it stands last in the text.
    for (const Case& c : {Case{"SM-G960F", 4096}, Case{"SM-G965Uxyz", 6144}, Case{"SM-G965 SM-G960", 4096}}) {
        _preferences.DeleteAll();
        // By its figures this device would be ExtraLow, as 900 MB of memory alone decides that, so
        // High can come from the model name alone.
        DeviceAnalyzer analyzer = Analyze({1024, 900, 2, 900, c.model});
        EXPECT_EQ(analyzer.TotalPerformance, DevicePerformance::High) << c.model;
        EXPECT_EQ(analyzer.SystemMemorySize, c.memory) << c.model;
        EXPECT_EQ(_preferences.GetInt(DeviceAnalyzer::SystemMemoryKey), c.memory);
    }
}

TEST_F(DeviceAnalyzerTest, ARememberedTierSkipsTheBenchmarkAndUsesTheRememberedMemory) {
    engine::LogCapture log(_log);
    DeviceAnalyzer first = Analyze({1024, 3000, 3, 300, ""});
    // The 3 cores at 300 ms are the one part below High, and they pull the total down to Medium.
    EXPECT_TRUE(log.Contains("PERFORMANCE TESTS. Graphics: High. Memory: High. CPU:Medium. Total:Medium."));
    EXPECT_TRUE(log.Contains("Tests calculated. Your device is defined as Medium"));
    EXPECT_EQ(benchmarkRuns, 1);

    // Written in the background; what the next start reads once the write is done.
    ASSERT_TRUE(_preferences.FinishFlushing());
    // A second store reads the file itself, so this proves the tier reached the disk; -5 would
    // come back if the key were missing.
    engine::PreferenceStore reopened(_file);
    EXPECT_EQ(reopened.GetInt(DeviceAnalyzer::PerformanceKey, -5),
              static_cast<int>(DevicePerformance::Medium));

    // Measured afresh, this far weaker device could not reach Medium or report 3000 MB, so both
    // values must come from the first run.
    DeviceAnalyzer second = Analyze({64, 100, 1, 5000, ""});
    EXPECT_EQ(benchmarkRuns, 1);
    EXPECT_TRUE(second.IsPerformanceAnalyzed);
    EXPECT_EQ(second.TotalPerformance, DevicePerformance::Medium);
    EXPECT_EQ(second.SystemMemorySize, 3000);
}

TEST(CPUAnalyzerTest, RatingsAtTheirLimitsAndTimeOuts) {
    engine::Log log;
    log.SetEchoMessages(false);
    EXPECT_EQ(CPUAnalyzer::GetCPUPerformanceBasedOnMathTest(MathResult(259.9), log), DevicePerformance::High);
    EXPECT_EQ(CPUAnalyzer::GetCPUPerformanceBasedOnMathTest(MathResult(260), log), DevicePerformance::Medium);
    EXPECT_EQ(CPUAnalyzer::GetCPUPerformanceBasedOnMathTest(MathResult(480), log), DevicePerformance::Low);
    // A run that was stopped is rated by that fact and not by its time: 10 ms would otherwise be
    // High. The math rating then gives Low, the sorting rating ExtraLow.
    EXPECT_EQ(CPUAnalyzer::GetCPUPerformanceBasedOnMathTest(MathResult(10, false), log),
              DevicePerformance::Low);
    EXPECT_EQ(CPUAnalyzer::GetCPUPerformanceBasedOnSortingTest(MathResult(10, false)),
              DevicePerformance::ExtraLow);
    EXPECT_EQ(CPUAnalyzer::GetCPUPerformanceBasedOnSortingTest(MathResult(399)), DevicePerformance::High);
    EXPECT_EQ(CPUAnalyzer::GetCPUPerformanceBasedOnSortingTest(MathResult(400)), DevicePerformance::Medium);
    EXPECT_EQ(CPUAnalyzer::GetCPUPerformanceBasedOnSortingTest(MathResult(600)), DevicePerformance::Low);
}

TEST(CPUAnalyzerTest, EmptyBenchmarksFinishAtOnce) {
    engine::Log log;
    log.SetEchoMessages(false);
    CPUTestResult math = CPUAnalyzer::CPUMathTest(0);
    EXPECT_TRUE(math.Finished);
    EXPECT_EQ(CPUAnalyzer::GetCPUPerformanceBasedOnMathTest(math, log), DevicePerformance::High);

    CPUSortingTestResult sorting = CPUAnalyzer::CPUSortingTest(0, 1000);
    EXPECT_TRUE(sorting.Finished);
    // No cycle leaves nothing to average, which gives NaN rather than zero. Max and Min keep the
    // extremes a search starts from, so here Max lies below Min.
    EXPECT_TRUE(std::isnan(sorting.Avg));
    EXPECT_EQ(sorting.Max, std::numeric_limits<double>::lowest());
    EXPECT_EQ(sorting.Min, std::numeric_limits<double>::max());
}

TEST(CPUAnalyzerTest, SortingBenchmarkReallySortsAndReportsItsFigures) {
    std::vector<int> list{5, 1, 4, 1, 3, 9, 0};
    CPUAnalyzer::SortArray(list);
    EXPECT_EQ(list, (std::vector<int>{0, 1, 1, 3, 4, 5, 9}));

    CPUSortingTestResult result = CPUAnalyzer::CPUSortingTest(3, 200);
    EXPECT_TRUE(result.Finished);
    // A comparison with NaN is false, so these two lines also prove that the average is a real
    // number.
    EXPECT_LE(result.Min, result.Avg);
    EXPECT_LE(result.Avg, result.Max);
    // The times differ from run to run, so the test pins the fixed start of the text and the piece
    // between the times.
    EXPECT_EQ(result.ToString("TestCPU").rfind("Test finished with time: ", 0), 0u);
    EXPECT_NE(result.ToString("TestCPU").find(". CPU: TestCPU. Cycles count: 3.Array size: 200. Min: "),
              std::string::npos);
}

TEST(CPUAnalyzerTest, AnUnfinishedResultAlwaysNamesTheTimeOut) {
    // The time differs from the 1000 ms in the text on purpose: the message names the limit, not
    // the time measured.
    CPUTestResult r = MathResult(1234.5, false);
    EXPECT_EQ(r.ToString("X"), "Test not finished. Stopped by timeout: 1000 ms. CPU: X.");
}

} // namespace
