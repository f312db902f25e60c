#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Delegate.h"

namespace engine {

class BackgroundFileWriter;

// A small key-value store of integers and texts kept in a file (one `key=i:value` or
// `key=s:value` line each); Flush writes it whole. Unreadable lines are skipped, so a damaged
// file costs only the damaged entries.
class PreferenceStore {
public:
    PreferenceStore();
    explicit PreferenceStore(std::filesystem::path file);
    // Waits for a write in the background to finish.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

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
    // Waits first for a write FlushInBackground started, so the newest content is the one kept.
    bool Flush() const;
    // Writes the store as Flush does, but on a thread of its own: the caller goes on without
    // waiting for the disk (a first launch rates the device before its first frame, and waiting
    // for the disk costs more than the whole start). Until the write is done the file holds what it
    // held before. Flush, Open, FinishFlushing and the store's end wait for it.
    void FlushInBackground();
    // Waits for the write FlushInBackground started; false when it failed (`error` says why).
    // True when none was under way.
    bool FinishFlushing(std::string* error = nullptr) const;
    // Called after each flush that wrote the file.
    void SetFlushedListener(Delegate<void()> listener) { _flushed = listener; }

private:
    std::vector<unsigned char> Text() const;
    // Tells the listener of the background writes that were done, and keeps why one failed.
    void ReportBackgroundWrites() const;

    std::filesystem::path _file;
    // Started by the first write in the background; none before.
    mutable std::unique_ptr<BackgroundFileWriter> _writer;
    // Why the last write in the background failed, until FinishFlushing tells it.
    mutable std::optional<std::string> _backgroundFailure;
    Delegate<void()> _flushed;
    std::map<std::string, std::variant<int, std::string>, std::less<>> _values;
};

} // namespace engine
