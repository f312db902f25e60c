#pragma once

#include <filesystem>
#include <string>

#include "persistence/GameConfig.h"

namespace engine {
class Platform;
}
class GameConfigPrefetch;

// Reads the configuration document into a GameConfig, and (in the level designers' tooling) writes
// one back. Keeps no state: every LoadConfig reads the document afresh.
class GameConfigService {
public:
    // While the game runs the document is the packaged resource "GameConfig.dat"; the tooling
    // works on "GameConfig.dat.bytes" under "Resources" in the data directory.
    enum class Mode { Game, Tooling };

    // The packaged document comes from the platform's content folder, the tooling's file from its
    // data directory. The game's document is taken from `prefetch` when it was read ahead there.
    explicit GameConfigService(const engine::Platform& platform, Mode mode = Mode::Game,
                               GameConfigPrefetch* prefetch = nullptr)
        : _platform(platform), _mode(mode), _prefetch(prefetch) {}

    std::string FileExtension() const { return _mode == Mode::Game ? ".dat" : ".dat.bytes"; }
    std::string LocalFilePath() const { return "GameConfig" + FileExtension(); }
    // The tooling's file: the data directory, "/Resources/", LocalFilePath.
    std::filesystem::path FilePath() const;
    // The packaged document the game reads.
    std::filesystem::path DocumentPath() const;

    // Throws GameError when the packaged document is missing or unreadable, GameConfigError (naming
    // the line) when it does not parse. The tooling reads an absent file as an empty GameConfig.
    GameConfig LoadConfig() const;
    // Tooling: sorts buildings, resources and tutorial phases by Id and writes the document over
    // the existing file. Throws GameError when there is no file to write over or it cannot be written.
    void SaveConfig(GameConfig config) const;

    // Buildings, resources and tutorial phases in ascending Id; pairings and the lists inside the
    // records keep their order.
    static void SortById(GameConfig& config);
    // Reads a document file; throws GameError when it cannot be read, GameConfigError when it does
    // not parse.
    static GameConfig ReadFile(const std::filesystem::path& path);

private:
    const engine::Platform& _platform;
    Mode _mode;
    GameConfigPrefetch* _prefetch;
};
