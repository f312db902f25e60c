#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Delegate.h"

namespace engine {

// A small key-value store of integers and texts kept in a file (one `key=i:value` or
// `key=s:value` line each); Flush writes it whole. Unreadable lines are skipped, so a damaged
// file costs only the damaged entries.
class PreferenceStore {
public:
    PreferenceStore() = default;
    explicit PreferenceStore(std::filesystem::path file);

    // Starts empty, and false with `error` saying why, when the file cannot be read or is larger
    // than MaxFileBytes (then unread); a missing file is an empty store.
    bool Open(std::filesystem::path file, std::string* error = nullptr);

    // Far beyond the few entries the game keeps.
    static constexpr std::uintmax_t MaxFileBytes = 1u << 20;
    bool HasKey(std::string_view key) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Writes the store to its file (through a temporary file, so a crash keeps the old one).
    bool Flush() const;
    // Called after each flush that wrote the file.
    void SetFlushedListener(Delegate<void()> listener) { _flushed = listener; }

private:
    std::filesystem::path _file;
    Delegate<void()> _flushed;
    std::map<std::string, std::variant<int, std::string>, std::less<>> _values;
};

} // namespace engine
