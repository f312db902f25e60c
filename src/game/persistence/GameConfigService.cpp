/*
 * Locates the configuration document for the current mode, loads it and, for the tooling, saves
 * it. Loading in the game tries the read-ahead copy first and falls back to ReadFile, which passes
 * the file's bytes to GameConfigDocument. Saving sorts, formats and then replaces the existing
 * file.
 */
#include "persistence/GameConfigService.h"

#include <algorithm>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "core/GameError.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Platform.h"
#include "persistence/GameConfigDocument.h"
#include "persistence/GameConfigPrefetch.h"

std::filesystem::path GameConfigService::FilePath() const {
    return _platform.DataDirectory() / "Resources" / LocalFilePath();
}

std::filesystem::path GameConfigService::DocumentPath() const {
    return _platform.Resource(LocalFilePath());
}

GameConfig GameConfigService::ReadFile(const std::filesystem::path& path) {
    std::vector<unsigned char> bytes;
    if (!engine::ReadWholeFile(path, bytes)) {
        throw GameError(fmt::format("Cannot read the configuration document {0}", path.string()));
    }
    return GameConfigDocument::Parse(std::span<const std::uint8_t>(bytes.data(), bytes.size()));
}

GameConfig GameConfigService::LoadConfig() const {
    if (_mode == Mode::Game) {
        const std::filesystem::path path = DocumentPath();
        if (_prefetch) {
            // Waits if the document is still being read and passes on an error from that read.
            // Taking empties the prefetch, so a later load goes to the file.
            if (std::optional<GameConfig> read = _prefetch->Take(path)) {
                return std::move(*read);
            }
        }
        return ReadFile(path);
    }
    std::filesystem::path path = FilePath();
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        return {};
    }
    return ReadFile(path);
}

void GameConfigService::SortById(GameConfig& config) {
    auto byId = [](const auto& a, const auto& b) {
        return a.Id < b.Id;
    };
    // Stable, so records that share an Id keep their order and saving again does not shuffle them.
    std::stable_sort(config.Buildings.begin(), config.Buildings.end(), byId);
    std::stable_sort(config.Resources.begin(), config.Resources.end(), byId);
    std::stable_sort(config.TutorialPhases.begin(), config.TutorialPhases.end(), byId);
}

void GameConfigService::SaveConfig(GameConfig config) const {
    // Works on the by-value parameter; the caller's configuration keeps its order.
    SortById(config);
    std::filesystem::path path = FilePath();
    std::error_code error;
    // The error is not looked at here: if the directory could not be made, the check below finds
    // no file and throws.
    std::filesystem::create_directories(path.parent_path(), error);
    if (!std::filesystem::is_regular_file(path, error)) {
        throw GameError(fmt::format("No configuration document to write over at {0}", path.string()));
    }
    std::string text = GameConfigDocument::Format(config);
    // Written whole through a temporary file: a failed save leaves the old document intact.
    std::string reason;
    if (!engine::WriteFileAtomically(path, text.data(), text.size(), &reason)) {
        throw GameError(
            fmt::format("Cannot write the configuration document {0}: {1}", path.string(), reason));
    }
}
