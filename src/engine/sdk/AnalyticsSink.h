#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/CallbackList.h"

namespace engine {
class Log;
class Platform;
class World;
} // namespace engine

namespace engine::sdk {

// Our stand-in for the analytics SDK, one per world (world.Get<AnalyticsSink>()): every event
// becomes one JSON line {"event": name, "params": {...}} (parameters in the order given) appended
// to "analytics.jsonl" in the world's data directory, which starts afresh at about a megabyte (the
// one before kept as "analytics.jsonl.1"). It keeps nothing else. The file stays open between
// events and is flushed after each one, so a killed game loses none; an event allocates nothing
// once the first has been written.
class AnalyticsSink {
public:
    using Parameter = std::pair<std::string_view, std::string_view>;

    explicit AnalyticsSink(World& world);
    AnalyticsSink(const AnalyticsSink&) = delete;
    AnalyticsSink& operator=(const AnalyticsSink&) = delete;

    // Starts a session; a key that is not 20 uppercase letters and digits is refused.
    bool Start(std::string_view apiKey, bool withCrashReporting);
    bool IsStarted() const { return _started; }
    bool IsCrashReportingEnabled() const { return _crashReporting; }
    void Stop() { _started = false; }

    // Appends the event; false when the file cannot be written (then the event is dropped).
    bool LogEvent(std::string_view eventName, std::span<const Parameter> parameters);

    // Raised with every event handed to LogEvent, written or not, as an SDK's debug view shows
    // the events of a session: for whoever watches a run (the command line's summary counts the
    // offers' outcomes here).
    CallbackList<std::string_view, std::span<const Parameter>> EventLogged;

    std::filesystem::path FilePath() const;
    static std::string ToJsonLine(std::string_view eventName, std::span<const Parameter> parameters);

private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    // The open file, if it is the one in the current data directory.
    std::FILE* OpenFile();

    const Platform& _platform;
    Log& _log;
    bool _started = false;
    bool _crashReporting = false;
    std::unique_ptr<std::FILE, FileCloser> _file;
    // The data directory the open file is in, and how much the file holds.
    std::filesystem::path::string_type _fileDirectory;
    long _fileBytes = 0;
    // Kept between events, so a line is built in the room the last one left.
    std::string _line;
};

} // namespace engine::sdk
