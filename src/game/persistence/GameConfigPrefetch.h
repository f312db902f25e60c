#pragma once

#include <filesystem>
#include <future>
#include <optional>

#include "persistence/GameConfig.h"

// The world document read ahead of the game's own load, so that a big world's megabytes of text
// are parsed once and off the start's path: the start-up check keeps what it read, and the game
// scene, when nothing is kept, reads it on a thread of its own while it builds. The game's load
// takes what is kept for its document, or the error the read ended in.
class GameConfigPrefetch {
public:
    // Keeps a document read at once.
    void Keep(const std::filesystem::path& path, GameConfig config);
    // Reads `path` on a thread of its own, unless that document is kept already. Where no thread
    // can be started nothing is read ahead.
    void StartReading(const std::filesystem::path& path);
    // What is kept or being read for `path`, then forgotten; throws what the read threw. None for
    // another document or when nothing was read ahead.
    std::optional<GameConfig> Take(const std::filesystem::path& path);

private:
    std::filesystem::path _path;
    std::optional<GameConfig> _kept;
    std::future<GameConfig> _reading;
};
