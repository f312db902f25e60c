/*
 * Writes analytics events as JSON lines to a file that stays open between calls. LogEvent first
 * tells the EventLogged subscribers, then gets the file from OpenFile, builds the line in a reused
 * buffer, writes it and flushes. OpenFile reuses the handle while the data directory is the same
 * and the byte count is under the limit; otherwise it closes, rotates and reopens. A failed write
 * drops the handle, which makes the next event open the file again.
 */
#include "engine/sdk/AnalyticsSink.h"

#include <algorithm>
#include <cstdio>

#include "engine/platform/FileRotation.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"

namespace engine::sdk {

namespace {
bool IsValidApiKey(std::string_view key) {
    return key.size() == 20 && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
           });
}

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof(escaped), "\\u%04x", static_cast<unsigned>(c));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    out += '"';
}
} // namespace

AnalyticsSink::AnalyticsSink(World& world) : _platform(world.Get<Platform>()), _log(world.Get<Log>()) {}

// A refused key also ends a session that was already running, but leaves the crash reporting flag
// as it was.
bool AnalyticsSink::Start(std::string_view apiKey, bool withCrashReporting) {
    if (!IsValidApiKey(apiKey)) {
        _log.Error(
            "Analytics: the API key is not 20 uppercase letters and digits; the session did not start");
        _started = false;
        return false;
    }
    _started = true;
    _crashReporting = withCrashReporting;
    return true;
}

std::filesystem::path AnalyticsSink::FilePath() const {
    return _platform.DataDirectory() / "analytics.jsonl";
}

namespace {

// Event "shop" with the parameter id = 7 gives {"event": "shop", "params": {"id": "7"}}. Values
// are written as strings, even numeric ones, and a repeated name is written twice.
void AppendJsonLine(std::string& line, std::string_view eventName,
                    std::span<const AnalyticsSink::Parameter> parameters) {
    line += "{\"event\": ";
    AppendJsonString(line, eventName);
    line += ", \"params\": {";
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (i > 0) {
            line += ", ";
        }
        AppendJsonString(line, parameters[i].first);
        line += ": ";
        AppendJsonString(line, parameters[i].second);
    }
    line += "}}\n";
}

} // namespace

std::string AnalyticsSink::ToJsonLine(std::string_view eventName, std::span<const Parameter> parameters) {
    std::string line;
    AppendJsonLine(line, eventName, parameters);
    return line;
}

std::FILE* AnalyticsSink::OpenFile() {
    const std::filesystem::path& directory = _platform.DataDirectory();
    const bool current = _file && directory.native() == _fileDirectory;
    // The size is checked before the write, so the last line may carry the file past the limit.
    if (current && _fileBytes < static_cast<long>(RotatedFileBytes)) {
        return _file.get();
    }
    // Closed before it is moved aside (when full), then opened at its end.
    _file.reset();
    RotateWhenFull(FilePath());
    _file.reset(std::fopen(FilePath().c_str(), "ab"));
    _fileDirectory = _file ? directory.native() : std::filesystem::path::string_type{};
    // The position after opening for append need not be the end, so seek there before reading the
    // size.
    _fileBytes = _file && std::fseek(_file.get(), 0, SEEK_END) == 0 ? std::ftell(_file.get()) : 0;
    return _file.get();
}

bool AnalyticsSink::LogEvent(std::string_view eventName, std::span<const Parameter> parameters) {
    EventLogged.Raise(eventName, parameters);
    // Without a data directory there is nowhere to keep events (and no right to litter the
    // working directory).
    if (_platform.DataDirectory().empty()) {
        return false;
    }
    std::FILE* file = OpenFile();
    if (!file) {
        return false;
    }
    _line.clear();
    AppendJsonLine(_line, eventName, parameters);
    const bool written =
        std::fwrite(_line.data(), 1, _line.size(), file) == _line.size() && std::fflush(file) == 0;
    // Counted even when the write failed: the handle is then dropped, and reopening measures the
    // file anew.
    _fileBytes += static_cast<long>(_line.size());
    if (!written) {
        // Opened again for the next event: the disk may have room by then.
        _file.reset();
    }
    return written;
}

} // namespace engine::sdk
