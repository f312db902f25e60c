#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Message, Error };

// Receives every line of one log; tests and the desktop console subscribe one.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view line) = 0;
};

// A world's logger (world.Get<Log>()): each line exactly as the caller words it, no prefix, to
// standard error and to the log file in the world's data directory. Standard error is the one
// thing all worlds of the process share; lines from worlds on different threads reach it whole,
// one after another.
class Log {
public:
    Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;
    ~Log();

    void Message(std::string_view line) { Write(LogLevel::Message, line); }
    void Error(std::string_view line) { Write(LogLevel::Error, line); }
    void Write(LogLevel level, std::string_view line);

    // Opens (appends to) the log file; an empty path closes it. A file of about a megabyte moves
    // to "<name>.1" and a new one begins.
    void SetFile(const std::filesystem::path& path);
    // Headless runs that produce many lines may keep standard error for errors only.
    void SetEchoMessages(bool echo) { _echoMessages = echo; }
    void SetEchoErrors(bool echo) { _echoErrors = echo; }
    void AddSink(LogSink* sink);
    void RemoveSink(LogSink* sink);

private:
    // Opens the file at _path, after moving a full one aside.
    void OpenFile();

    std::filesystem::path _path;
    std::unique_ptr<std::ofstream> _file;
    std::uintmax_t _fileBytes = 0;
    bool _echoMessages = true;
    bool _echoErrors = true;
    std::vector<LogSink*> _sinks;
};

// Records what one log receives while it lives; for tests.
class LogCapture : public LogSink {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    explicit LogCapture(Log& log) : _log(log) { _log.AddSink(this); }
    ~LogCapture() override { _log.RemoveSink(this); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(LogLevel level, std::string_view line) override {
        _lines.push_back({level, std::string(line)});
    }
    const std::vector<Line>& Lines() const { return _lines; }
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    int ErrorCount() const;
    void Clear() { _lines.clear(); }

private:
    Log& _log;
    std::vector<Line> _lines;
};

} // namespace engine
