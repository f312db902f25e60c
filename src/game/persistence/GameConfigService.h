#pragma once

#include <filesystem>
#include <string>

#include "persistence/GameConfig.h"

namespace engine {
class Platform;
}

// Reads the configuration document into a GameConfig, and (in the level designers' tooling) writes
// one back. Keeps no state: every LoadConfig reads the document afresh.
class GameConfigService {
public:
    // While the game runs the document is the packaged resource "GameConfig.dat"; the tooling
    // works on "GameConfig.dat.bytes" under "Resources" in the data directory.
    enum class Mode { Game, Tooling };

    // The packaged document comes from the platform's content folder, the tooling's file from its
    // data directory.
    explicit GameConfigService(const engine::Platform& platform, Mode mode = Mode::Game)
        : _platform(platform), _mode(mode) {}

    std::string FileExtension() const { return _mode == Mode::Game ? ".dat" : ".dat.bytes"; }
    std::string LocalFilePath() const { return "GameConfig" + FileExtension(); }
    // The tooling's file: the data directory, "/Resources/", LocalFilePath.
    std::filesystem::path FilePath() const;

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
};
