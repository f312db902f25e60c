/*
 * Gives the device its tier, either read back from the preferences or measured on the spot. The
 * constructor decides by whether the tier's key exists, so a fresh measurement, benchmark
 * included, runs inside construction. Measure combines the separate ratings, applies the fixed
 * results for certain models, stores the outcome and starts a background write. The destructor
 * waits for that write, so the preference store must outlive this object.
 */
#include "services/DeviceAnalyzer.h"

#include <fmt/format.h>

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"

DeviceAnalyzer::DeviceAnalyzer(engine::World& world)
    : DeviceAnalyzer(world.Get<engine::Platform>().System(), world.Get<engine::Platform>().Preferences(),
                     world.Get<engine::Log>(), &CPUAnalyzer::CPUMathTest) {}

DeviceAnalyzer::DeviceAnalyzer(const engine::SystemInfo& system, engine::PreferenceStore& preferences,
                               engine::Log& log, MathBenchmark benchmark)
    : SystemMemorySize(system.systemMemoryMB), _deviceModel(system.deviceModel),
      _graphicsMemorySize(system.graphicsMemoryMB), _processorCount(system.processorCount),
      _benchmark(std::move(benchmark)), _log(log) {
    // The tier's key alone marks a finished rating; a missing memory key just leaves the size the
    // system reported. Returning here leaves _written null, so the destructor has nothing to wait
    // for.
    if (preferences.HasKey(PerformanceKey)) {
        TotalPerformance = static_cast<DevicePerformance>(preferences.GetInt(PerformanceKey));
        SystemMemorySize = preferences.GetInt(SystemMemoryKey, SystemMemorySize);
        IsPerformanceAnalyzed = true;
        return;
    }
    Measure(preferences, "Tests calculated. Your device is defined as ");
}

DeviceAnalyzer::~DeviceAnalyzer() {
    if (_written) {
        _written->FinishFlushing();
    }
}

DevicePerformance DeviceAnalyzer::GetGraphicsPerformance() const {
    // Both bounds are inclusive: 256 is Low, 257 to 512 Medium, 513 High.
    if (_graphicsMemorySize <= 256) {
        return DevicePerformance::Low;
    }
    return _graphicsMemorySize <= 512 ? DevicePerformance::Medium : DevicePerformance::High;
}

DevicePerformance DeviceAnalyzer::GetMemoryPerformance() const {
    // Uses the current SystemMemorySize, which may be a restored or replaced figure. 999 rates
    // ExtraLow, 1000 Low, 1500 and 2048 Medium, 2049 High.
    if (SystemMemorySize < 1000) {
        return DevicePerformance::ExtraLow;
    }
    if (SystemMemorySize < 1500) {
        return DevicePerformance::Low;
    }
    return SystemMemorySize <= 2048 ? DevicePerformance::Medium : DevicePerformance::High;
}

DevicePerformance DeviceAnalyzer::GetCPUPerformanceBasedOnCoresCount() const {
    if (_processorCount < 3) {
        return DevicePerformance::Low;
    }
    return _processorCount == 3 ? DevicePerformance::Medium : DevicePerformance::High;
}

DevicePerformance DeviceAnalyzer::GetCPUPerformanceBasedOnMathTest() const {
    return CPUAnalyzer::GetCPUPerformanceBasedOnMathTest(_benchmark(CPUMathTestConstants::CyclesCount), _log);
}

DevicePerformance DeviceAnalyzer::GetCPUPerformanceBasedOnSortingTest() const {
    return CPUAnalyzer::GetCPUPerformanceBasedOnSortingTest(CPUAnalyzer::CPUSortingTest(
        CPUSortingTestConstants::CyclesCount, CPUSortingTestConstants::ArraySize));
}

void DeviceAnalyzer::Measure(engine::PreferenceStore& preferences, const std::string& logPrefix) {
    DevicePerformance graphics = GetGraphicsPerformance();
    DevicePerformance memory = GetMemoryPerformance();
    // The weakest part decides: four cores rate High, but a Medium math result brings the
    // processor, and so the total, down to Medium at best.
    DevicePerformance cpu = LowerOf(GetCPUPerformanceBasedOnCoresCount(), GetCPUPerformanceBasedOnMathTest());
    TotalPerformance = LowerOf(LowerOf(graphics, memory), cpu);
    _log.Message(fmt::format("PERFORMANCE TESTS. Graphics: {0}. Memory: {1}. CPU:{2}. Total:{3}.",
                             EnumToString(graphics), EnumToString(memory), EnumToString(cpu),
                             EnumToString(TotalPerformance)));
    // Matches the text anywhere in the model name, and replaces the memory size along with the
    // tier. The message above has already logged the measured total, so it can differ from the
    // final one logged below.
    if (_deviceModel.find("SM-G960") != std::string::npos) {
        TotalPerformance = DevicePerformance::High;
        SystemMemorySize = 4096;
    } else if (_deviceModel.find("SM-G965") != std::string::npos) {
        TotalPerformance = DevicePerformance::High;
        SystemMemorySize = 6144;
    }
    IsPerformanceAnalyzed = true;
    // Stored after the model check, so later starts read back the replaced values too.
    preferences.SetInt(PerformanceKey, static_cast<int>(TotalPerformance));
    preferences.SetInt(SystemMemoryKey, SystemMemorySize);
    _log.Message(logPrefix + EnumToString(TotalPerformance));
    // Rated before the first frame of a first launch: that frame does not wait for the disk. A
    // crash before the write is done keeps the file as it was, and the next start rates again.
    preferences.FlushInBackground();
    _written = &preferences;
}
