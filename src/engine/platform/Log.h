#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Message, Error };

// Receives every log line; tests and the desktop console subscribe one.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view line) = 0;
};

// The one logger: each line exactly as the caller words it, no prefix, to standard error and to
// the log file in the data directory.
class Log {
public:
    static void Message(std::string_view line) { Write(LogLevel::Message, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }
    static void Write(LogLevel level, std::string_view line);

    // Opens (appends to) the log file; an empty path closes it.
    static void SetFile(const std::filesystem::path& path);
    // Headless runs that produce many lines may keep standard error for errors only.
    static void SetEchoMessages(bool echo);
    static void SetEchoErrors(bool echo);
    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);
};

// Records what is logged while it lives; for tests.
class LogCapture : public LogSink {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    LogCapture() { Log::AddSink(this); }
    ~LogCapture() override { Log::RemoveSink(this); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(LogLevel level, std::string_view line) override { _lines.push_back({level, std::string(line)}); }
    const std::vector<Line>& Lines() const { return _lines; }
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    int ErrorCount() const;
    void Clear() { _lines.clear(); }

private:
    std::vector<Line> _lines;
};

} // namespace engine
