#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "services/DevicePerformance.h"

namespace engine {
class Log;
}

enum class CPUTestType : int { MATH = 0, SORTING = 1 };

namespace CPUMathTestConstants {
inline constexpr int CyclesCount = 52000;
inline constexpr double HighTime = 260.0;
inline constexpr double MediumTime = 480.0;
} // namespace CPUMathTestConstants

namespace CPUSortingTestConstants {
inline constexpr int CyclesCount = 100;
inline constexpr int ArraySize = 1000;
inline constexpr double HighTime = 400.0;
inline constexpr double MediumTime = 600.0;
} // namespace CPUSortingTestConstants

struct CPUTestResult {
    int CyclesCount = 0; // the cycles asked for, not the cycles run
    std::chrono::duration<double, std::milli> Time{0};
    bool Finished = false;

    virtual ~CPUTestResult() = default;
    double Milliseconds() const { return Time.count(); }
    // "Test finished with time: …" or "Test not finished. Stopped by timeout: …", naming the
    // processor type.
    virtual std::string ToString(const std::string& processorType) const;
};

struct CPUSortingTestResult : CPUTestResult {
    double Min = 0;
    double Max = 0;
    double Avg = 0;
    int ArraySize = 0;

    std::string ToString(const std::string& processorType) const override;
};

// Two short processor benchmarks, each stopped after TestTimeout milliseconds (checked after every
// cycle), and their ratings.
namespace CPUAnalyzer {
inline constexpr int TestTimeout = 1000;

CPUTestResult CPUMathTest(int cyclesCount);
CPUSortingTestResult CPUSortingTest(int cyclesCount, int arraySize);
// Writes the result's figures to `log`.
DevicePerformance GetCPUPerformanceBasedOnMathTest(const CPUTestResult& result, engine::Log& log);
DevicePerformance GetCPUPerformanceBasedOnSortingTest(const CPUTestResult& result);
DevicePerformance GetCPUPerformanceLevel(CPUTestType type, engine::Log& log);
// Ascending, in place, by insertion sort.
void SortArray(std::vector<int>& list);
} // namespace CPUAnalyzer
