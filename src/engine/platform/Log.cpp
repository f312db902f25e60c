#include "engine/platform/Log.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <mutex>

namespace engine {
namespace {

// Standard error belongs to the process, not to a world: one line at a time, whichever thread
// writes it.
void EchoToStandardError(std::string_view line) {
    static std::mutex echo;
    const std::lock_guard lock(echo);
    std::cerr << line << '\n';
}

} // namespace

Log::Log() = default;
Log::~Log() = default;

void Log::Write(LogLevel level, std::string_view line) {
    if ((level == LogLevel::Error && _echoErrors) || (level == LogLevel::Message && _echoMessages)) {
        EchoToStandardError(line);
    }
    if (_file && _file->is_open()) {
        *_file << (level == LogLevel::Error ? "E " : "I ") << line << '\n';
        _file->flush();
    }
    for (std::size_t i = 0; i < _sinks.size(); ++i) {
        _sinks[i]->Write(level, line);
    }
}

void Log::SetFile(const std::filesystem::path& path) {
    _file.reset();
    if (path.empty()) {
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    _file = std::make_unique<std::ofstream>(path, std::ios::app);
}

void Log::AddSink(LogSink* sink) {
    _sinks.push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
    std::erase(_sinks, sink);
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(
        std::count_if(_lines.begin(), _lines.end(), [&](const Line& l) { return l.text == text; }));
}

int LogCapture::ErrorCount() const {
    return static_cast<int>(std::count_if(_lines.begin(), _lines.end(),
                                          [](const Line& l) { return l.level == LogLevel::Error; }));
}

} // namespace engine
