#pragma once

#include <functional>
#include <string>

#include "services/CPUAnalyzer.h"
#include "services/DevicePerformance.h"

namespace engine {
class Log;
class PreferenceStore;
class World;
struct SystemInfo;
} // namespace engine

// Rates the device once into a performance tier from its graphics memory, system memory, core
// count and the math benchmark, and remembers the tier in the preference store; later starts read
// it back and measure nothing.
class DeviceAnalyzer {
public:
    using MathBenchmark = std::function<CPUTestResult(int cyclesCount)>;

    // Reads the figures and preferences of the world's platform (the real benchmark) and logs to
    // the world's log.
    explicit DeviceAnalyzer(engine::World& world);
    DeviceAnalyzer(const engine::SystemInfo& system, engine::PreferenceStore& preferences, engine::Log& log,
                   MathBenchmark benchmark);
    // A rating still being written is on disk once the game that made it ends: whatever reads the
    // data directory after the game (the browser's copy back, the tests) finds it whole.
    ~DeviceAnalyzer();
    DeviceAnalyzer(const DeviceAnalyzer&) = delete;
    DeviceAnalyzer& operator=(const DeviceAnalyzer&) = delete;

    DevicePerformance TotalPerformance = DevicePerformance::Low;
    int SystemMemorySize = 0;
    bool IsPerformanceAnalyzed = false;

    bool IsExtraLow() const { return TotalPerformance == DevicePerformance::ExtraLow; }
    DevicePerformance GetGraphicsPerformance() const;
    DevicePerformance GetMemoryPerformance() const;
    DevicePerformance GetCPUPerformanceBasedOnCoresCount() const;
    DevicePerformance GetCPUPerformanceBasedOnMathTest() const;
    DevicePerformance GetCPUPerformanceBasedOnSortingTest() const;

    static constexpr const char* PerformanceKey = "PerformanceAfterTests";
    static constexpr const char* SystemMemoryKey = "SystemMemorySizePref";

private:
    void Measure(engine::PreferenceStore& preferences, const std::string& logPrefix);

    std::string _deviceModel;
    int _graphicsMemorySize = 0;
    int _processorCount = 0;
    MathBenchmark _benchmark;
    engine::Log& _log;
    // Where this rating was written in the background; none when it was read back.
    engine::PreferenceStore* _written = nullptr;
};
