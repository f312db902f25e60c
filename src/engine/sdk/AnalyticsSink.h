#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace engine {
class Log;
class Platform;
class World;
} // namespace engine

namespace engine::sdk {

// Our stand-in for the analytics SDK, one per world (world.Get<AnalyticsSink>()): every event
// becomes one JSON line {"event": name, "params": {...}} (parameters in the order given) appended
// to "analytics.jsonl" in the world's data directory, which starts afresh at about a megabyte (the
// one before kept as "analytics.jsonl.1"). It keeps nothing else.
class AnalyticsSink {
public:
    using Parameter = std::pair<std::string, std::string>;

    explicit AnalyticsSink(World& world);
    AnalyticsSink(const AnalyticsSink&) = delete;
    AnalyticsSink& operator=(const AnalyticsSink&) = delete;

    // Starts a session; a key that is not 20 uppercase letters and digits is refused.
    bool Start(std::string_view apiKey, bool withCrashReporting);
    bool IsStarted() const { return _started; }
    bool CrashReportingEnabled() const { return _crashReporting; }
    void Stop() { _started = false; }

    // Appends the event; false when the file cannot be written (then the event is dropped).
    bool LogEvent(std::string_view eventName, std::span<const Parameter> parameters);

    std::filesystem::path FilePath() const;
    static std::string ToJsonLine(std::string_view eventName, std::span<const Parameter> parameters);

private:
    const Platform& _platform;
    Log& _log;
    bool _started = false;
    bool _crashReporting = false;
};

} // namespace engine::sdk
