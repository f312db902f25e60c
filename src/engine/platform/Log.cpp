/*
 * Passes each line to standard error, then to the open file, then to the subscribed sinks. SetFile
 * and the size check in Write both go through OpenFile, which rotates a full file before opening,
 * so the byte count starts from what the file already holds.
 */
#include "engine/platform/Log.h"

#include "engine/platform/FileRotation.h"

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

// Defined here because the header only forward-declares std::ofstream, and destroying the
// unique_ptr needs the whole type.
Log::Log() = default;
Log::~Log() = default;

void Log::Write(LogLevel level, std::string_view line) {
    if ((level == LogLevel::Error && _echoErrors) || (level == LogLevel::Message && _echoMessages)) {
        EchoToStandardError(line);
    }
    if (_file && _file->is_open()) {
        // The text alone, as on standard error: the level shows in which stream an echo went to.
        *_file << line << '\n';
        // Flushed line by line, so a crash of the process does not take lines still in the
        // stream's buffer.
        _file->flush();
        // The extra byte is the line break.
        _fileBytes += line.size() + 1;
        if (_fileBytes >= RotatedFileBytes) {
            OpenFile();
        }
    }
    // Goes by index with the size read anew each round: a sink subscribed from within a Write may
    // reallocate the vector, which would invalidate iterators.
    for (std::size_t i = 0; i < _sinks.size(); ++i) {
        _sinks[i]->Write(level, line);
    }
}

void Log::SetFile(const std::filesystem::path& path) {
    _path = path;
    OpenFile();
}

void Log::OpenFile() {
    // Closed before rotating, so the old stream does not go on writing to the file moved aside;
    // with an empty path it simply stays closed.
    _file.reset();
    if (_path.empty()) {
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(_path.parent_path(), ec);
    RotateWhenFull(_path);
    _file = std::make_unique<std::ofstream>(_path, std::ios::app);
    _fileBytes = std::filesystem::file_size(_path, ec);
    if (ec) {
        _fileBytes = 0;
    }
}

void Log::AddSink(LogSink* sink) {
    _sinks.push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
    // Drops all entries of this sink, even if it was added twice; one that is not subscribed
    // changes nothing.
    std::erase(_sinks, sink);
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

int LogCapture::Count(std::string_view text) const {
    // Compares whole lines: a line "Game saved" does not count for "saved".
    return static_cast<int>(
        std::count_if(_lines.begin(), _lines.end(), [&](const Line& l) { return l.text == text; }));
}

int LogCapture::ErrorCount() const {
    return static_cast<int>(std::count_if(_lines.begin(), _lines.end(),
                                          [](const Line& l) { return l.level == LogLevel::Error; }));
}

} // namespace engine
