#include "engine/platform/PreferenceStore.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <vector>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/BackgroundFileWriter.h"

namespace engine {

PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(std::filesystem::path file) {
    Open(std::move(file));
}

PreferenceStore::~PreferenceStore() = default;

bool PreferenceStore::Open(std::filesystem::path file, std::string* error) {
    // A write still under way belongs to the file before.
    FinishFlushing();
    _file = std::move(file);
    _values.clear();
    std::error_code missing;
    if (!std::filesystem::exists(_file, missing) && !missing) {
        return true;
    }
    std::vector<unsigned char> bytes;
    if (!ReadWholeFile(_file, bytes, MaxFileBytes, error)) {
        return false;
    }
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    std::string line;
    while (std::getline(in, line)) {
        // A file saved by a Windows editor ends its lines with CR LF.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        auto eq = line.find('=');
        if (eq == std::string::npos || line.size() < eq + 3 || line[eq + 2] != ':') {
            continue;
        }
        std::string key = line.substr(0, eq);
        char type = line[eq + 1];
        std::string value = line.substr(eq + 3);
        if (type == 's') {
            // Any other carriage return is a line break inside the text, kept as SetString keeps
            // one, so that what is read is written back the same.
            std::replace(value.begin(), value.end(), '\r', ' ');
            _values[key] = value;
        } else if (type == 'i') {
            int v = 0;
            auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
            if (ec == std::errc() && ptr == value.data() + value.size()) {
                _values[key] = v;
            }
        }
    }
    return true;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

int PreferenceStore::GetInt(std::string_view key, int fallback) const {
    auto it = _values.find(key);
    if (it == _values.end() || !std::holds_alternative<int>(it->second)) {
        return fallback;
    }
    return std::get<int>(it->second);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    auto it = _values.find(key);
    if (it == _values.end() || !std::holds_alternative<std::string>(it->second)) {
        return std::string(fallback);
    }
    return std::get<std::string>(it->second);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    // Replaces the former value even if it was a text.
    _values[std::string(key)] = value;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    // Line breaks would split the entry; texts keep everything else.
    std::string clean(value);
    for (char& c : clean) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    _values[std::string(key)] = clean;
}

void PreferenceStore::DeleteKey(std::string_view key) {
    // The map's transparent comparison finds the key without building a std::string; the erase
    // then goes by the iterator.
    auto it = _values.find(key);
    if (it != _values.end()) {
        _values.erase(it);
    }
}

void PreferenceStore::DeleteAll() {
    _values.clear();
}

std::vector<unsigned char> PreferenceStore::Text() const {
    std::string text;
    for (const auto& [key, value] : _values) {
        if (std::holds_alternative<int>(value)) {
            text += key + "=i:" + std::to_string(std::get<int>(value)) + "\n";
        } else {
            text += key + "=s:" + std::get<std::string>(value) + "\n";
        }
    }
    return {text.begin(), text.end()};
}

bool PreferenceStore::Flush() const {
    if (_file.empty()) {
        return false;
    }
    // An older write landing after this one would bring back what this one replaced.
    FinishFlushing();
    const std::vector<unsigned char> text = Text();
    if (!WriteFileAtomically(_file, text.data(), text.size())) {
        return false;
    }
    if (_flushed) {
        _flushed();
    }
    return true;
}

void PreferenceStore::FlushInBackground() {
    if (_file.empty()) {
        return;
    }
    if (!_writer) {
        _writer = std::make_unique<BackgroundFileWriter>();
    }
    _writer->Submit({_file, {}, Text()});
    // Where there is no thread to write on, the write is done already and the listener hears of
    // it now; otherwise when it is waited for.
    ReportBackgroundWrites();
}

bool PreferenceStore::FinishFlushing(std::string* error) const {
    if (!_writer) {
        return true;
    }
    _writer->Wait();
    ReportBackgroundWrites();
    if (!_backgroundFailure) {
        return true;
    }
    if (error) {
        *error = *_backgroundFailure;
    }
    _backgroundFailure.reset();
    return false;
}

void PreferenceStore::ReportBackgroundWrites() const {
    BackgroundFileWriter::Finished finished = _writer->TakeFinished();
    // Kept for FinishFlushing, whichever call finds the write done.
    if (!finished.failures.empty()) {
        _backgroundFailure = std::move(finished.failures.back());
    }
    if (finished.writes > static_cast<int>(finished.failures.size()) && _flushed) {
        _flushed();
    }
}

} // namespace engine
