#include "engine/platform/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>

namespace engine {
namespace {

struct LogState {
    std::ofstream file;
    bool echoMessages = true;
    bool echoErrors = true;
    std::vector<LogSink*> sinks;
};

LogState& State() {
    static LogState state;
    return state;
}

} // namespace

void Log::Write(LogLevel level, std::string_view line) {
    LogState& s = State();
    if ((level == LogLevel::Error && s.echoErrors) || (level == LogLevel::Message && s.echoMessages)) {
        std::cerr << line << '\n';
    }
    if (s.file.is_open()) {
        s.file << (level == LogLevel::Error ? "E " : "I ") << line << '\n';
        s.file.flush();
    }
    for (std::size_t i = 0; i < s.sinks.size(); ++i) {
        s.sinks[i]->Write(level, line);
    }
}

void Log::SetFile(const std::filesystem::path& path) {
    LogState& s = State();
    if (s.file.is_open()) {
        s.file.close();
    }
    if (path.empty()) {
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    s.file.open(path, std::ios::app);
}

void Log::SetEchoMessages(bool echo) { State().echoMessages = echo; }
void Log::SetEchoErrors(bool echo) { State().echoErrors = echo; }

void Log::AddSink(LogSink* sink) { State().sinks.push_back(sink); }

void Log::RemoveSink(LogSink* sink) { std::erase(State().sinks, sink); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(std::count_if(_lines.begin(), _lines.end(), [&](const Line& l) { return l.text == text; }));
}

int LogCapture::ErrorCount() const {
    return static_cast<int>(
        std::count_if(_lines.begin(), _lines.end(), [](const Line& l) { return l.level == LogLevel::Error; }));
}

} // namespace engine
