#include "persistence/GameConfigPrefetch.h"

#include <system_error>
#include <utility>

#include "persistence/GameConfigService.h"

void GameConfigPrefetch::Keep(const std::filesystem::path& path, GameConfig config) {
    _reading = {};
    _path = path;
    _kept = std::move(config);
}

void GameConfigPrefetch::StartReading(const std::filesystem::path& path) {
    if ((_kept || _reading.valid()) && _path == path) {
        return;
    }
    _kept.reset();
    _path = path;
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // Emscripten's library without threads hands back a future whose reading never starts, and
    // waiting for it never ends: the document is read when the game loads it.
    _reading = {};
    return;
#endif
    try {
        _reading = std::async(std::launch::async, [path] { return GameConfigService::ReadFile(path); });
    } catch (const std::system_error&) {
        // A build without threads (the browser's) reads the document when the game loads it.
        _reading = {};
    }
}

std::optional<GameConfig> GameConfigPrefetch::Take(const std::filesystem::path& path) {
    if (_path != path) {
        return std::nullopt;
    }
    if (_kept) {
        return std::exchange(_kept, std::nullopt);
    }
    if (_reading.valid()) {
        std::future<GameConfig> reading = std::move(_reading);
        return reading.get();
    }
    return std::nullopt;
}
