/*
 * Times two synthetic workloads on the calling thread and turns the times into a performance
 * level. GetCPUPerformanceLevel picks a test, runs it with its constants and passes the result to
 * the matching rating function. Both tests stop once the time limit is passed and then leave
 * Finished false, which the ratings check before looking at the time. The tests can also be run
 * directly, with their results turned into text by ToString.
 */
#include "services/CPUAnalyzer.h"

#include <cmath>
#include <limits>
#include <random>

#include <fmt/format.h>

#include "engine/platform/Log.h"

namespace {

using Stopwatch = std::chrono::steady_clock;

// The steady clock never goes backwards, so a change to the system time cannot distort a
// measurement.
double ElapsedMs(Stopwatch::time_point start) {
    return std::chrono::duration<double, std::milli>(Stopwatch::now() - start).count();
}

// Keeps a computed value alive so the optimiser cannot drop the work that made it.
template <typename T> void KeepAlive(const T& value) {
    // The empty assembly statement takes the value's address and declares that memory may be
    // touched, so the compiler has to have the value computed by this point.
    asm volatile("" : : "g"(&value) : "memory");
}

} // namespace

std::string CPUTestResult::ToString(const std::string& processorType) const {
    if (Finished) {
        return fmt::format("Test finished with time: {0} ms. CPU: {1}. Cycles count: {2}.", Milliseconds(),
                           processorType, CyclesCount);
    }
    // Gives the limit rather than the measured time, and leaves out the cycle count because
    // CyclesCount is what was asked for.
    return fmt::format("Test not finished. Stopped by timeout: {0} ms. CPU: {1}.", CPUAnalyzer::TestTimeout,
                       processorType);
}

std::string CPUSortingTestResult::ToString(const std::string& processorType) const {
    return CPUTestResult::ToString(processorType) +
           fmt::format("Array size: {0}. Min: {1}. Max: {2}. Avg: {3}.", ArraySize, Min, Max, Avg);
}

CPUTestResult CPUAnalyzer::CPUMathTest(int cyclesCount) {
    auto start = Stopwatch::now();
    // Seeded afresh on each run, and after the clock starts, so seeding is part of the measured
    // time.
    std::mt19937 generator(std::random_device{}());
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    CPUTestResult result;
    result.CyclesCount = cyclesCount;
    int cycles = 0;
    while (true) {
        // Checked before the work, so a count of zero or less finishes at once.
        if (cycles >= cyclesCount) {
            result.Finished = true;
            break;
        }
        float r1 = static_cast<float>(unit(generator)) * 8;
        float r2 = static_cast<float>(unit(generator)) * 8;
        float r3 = static_cast<float>(unit(generator)) * 8;
        float r4 = static_cast<float>(unit(generator)) * 8;
        // An operand of 0 or 1 can make a quotient infinite or not a number; only the time spent
        // matters, so the values are discarded.
        double a = std::log(static_cast<double>(r1)) / std::log(static_cast<double>(r2));
        double b = std::log(static_cast<double>(r3)) / std::log(static_cast<double>(r4));
        KeepAlive(a);
        KeepAlive(b);
        ++cycles;
        // Applies after the last requested cycle too: if that one passes the limit, the test
        // counts as unfinished.
        if (ElapsedMs(start) > TestTimeout) {
            break;
        }
    }
    result.Time = Stopwatch::now() - start;
    return result;
}

CPUSortingTestResult CPUAnalyzer::CPUSortingTest(int cyclesCount, int arraySize) {
    auto start = Stopwatch::now();
    CPUSortingTestResult result;
    result.CyclesCount = cyclesCount;
    result.ArraySize = arraySize;
    // Starting from the opposite extremes makes the first cycle's time replace both.
    result.Max = std::numeric_limits<double>::lowest();
    result.Min = std::numeric_limits<double>::max();
    double sum = 0;
    bool stopped = false;
    for (int i = 0; i < cyclesCount; ++i) {
        auto cycleStart = Stopwatch::now();
        // A negative size gives an empty list. Allocation and filling are inside the timed cycle.
        std::vector<int> list(static_cast<std::size_t>(arraySize < 0 ? 0 : arraySize));
        for (int k = 0; k < arraySize; ++k) {
            // Descending order is the worst case for the insertion sort: size 4 gives 3, 2, 1, 0
            // and takes 1 + 2 + 3 = 6 shifts, and size 1000 takes 499500.
            list[static_cast<std::size_t>(k)] = arraySize - 1 - k;
        }
        SortArray(list);
        KeepAlive(list.data());
        double ms = ElapsedMs(cycleStart);
        result.Max = std::max(result.Max, ms);
        result.Min = std::min(result.Min, ms);
        sum += ms;
        if (ElapsedMs(start) > TestTimeout) {
            // Averages over the cycles really run, i + 1 of them, not the number asked for.
            result.Avg = sum / (i + 1);
            stopped = true;
            break;
        }
    }
    if (!stopped) {
        result.Finished = true;
        // Zero cycles leave 0 / 0: not a number, as the result text then shows.
        result.Avg = cyclesCount == 0 ? std::numeric_limits<double>::quiet_NaN() : sum / cyclesCount;
    }
    result.Time = Stopwatch::now() - start;
    return result;
}

DevicePerformance CPUAnalyzer::GetCPUPerformanceBasedOnMathTest(const CPUTestResult& result,
                                                                engine::Log& log) {
    log.Message(fmt::format("CPUTestResult.Finished = {0}", result.Finished ? "True" : "False"));
    log.Message(fmt::format("CPUTestResult.CyclesCount = {0}", result.CyclesCount));
    log.Message(fmt::format("CPUTestResult.Time (ms) = {0}", result.Milliseconds()));
    if (!result.Finished) {
        return DevicePerformance::Low;
    }
    // The bounds are exclusive: 259 ms is High, 260 ms is Medium and 480 ms is Low.
    if (result.Milliseconds() < CPUMathTestConstants::HighTime) {
        return DevicePerformance::High;
    }
    if (result.Milliseconds() < CPUMathTestConstants::MediumTime) {
        return DevicePerformance::Medium;
    }
    return DevicePerformance::Low;
}

DevicePerformance CPUAnalyzer::GetCPUPerformanceBasedOnSortingTest(const CPUTestResult& result) {
    // An unfinished sorting test rates ExtraLow, one step apart from the math test, where it rates
    // Low.
    if (!result.Finished) {
        return DevicePerformance::ExtraLow;
    }
    if (result.Milliseconds() < CPUSortingTestConstants::HighTime) {
        return DevicePerformance::High;
    }
    if (result.Milliseconds() < CPUSortingTestConstants::MediumTime) {
        return DevicePerformance::Medium;
    }
    return DevicePerformance::Low;
}

DevicePerformance CPUAnalyzer::GetCPUPerformanceLevel(CPUTestType type, engine::Log& log) {
    switch (type) {
    case CPUTestType::SORTING:
        return GetCPUPerformanceBasedOnSortingTest(
            CPUSortingTest(CPUSortingTestConstants::CyclesCount, CPUSortingTestConstants::ArraySize));
    case CPUTestType::MATH:
        return GetCPUPerformanceBasedOnMathTest(CPUMathTest(CPUMathTestConstants::CyclesCount), log);
    }
    // Reached only when the value names neither test.
    return DevicePerformance::ExtraLow;
}

void CPUAnalyzer::SortArray(std::vector<int>& list) {
    for (std::size_t p = 1; p < list.size(); ++p) {
        int value = list[p];
        // Already in order with its left neighbour, so nothing has to move.
        if (!(value < list[p - 1])) {
            continue;
        }
        std::size_t k = p;
        // Shifts larger elements right until the gap fits the value; the test on k comes first to
        // keep the index in range. For 2, 3, 1 with value 1, both 3 and 2 move and 1 lands at
        // index 0.
        while (k > 0 && list[k - 1] > value) {
            list[k] = list[k - 1];
            --k;
        }
        list[k] = value;
    }
}
