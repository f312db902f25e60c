#pragma once

// A data directory of its own for one benchmark game, removed afterwards, with the world's platform
// pointed at it and at a content folder (the shipped one unless told otherwise): every game starts
// as a first run. Declared before the world, since the world saves into it when it shuts down.

#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SystemProbe.h"
#include "engine/scene/World.h"
#include "loop/GameIdentity.h"

class BenchDataDirectory {
public:
    explicit BenchDataDirectory(std::filesystem::path contentDirectory = TIMBER_SOURCE_CONTENT_DIR)
        : _path(FreshPath()), _contentDirectory(std::move(contentDirectory)) {}
    // Points `world` at this directory and the content folder, as the game's start does.
    void Serve(engine::World& world) const {
        engine::Platform& platform = world.Get<engine::Platform>();
        platform.SetIdentity(GameIdentity());
        platform.SetDataDirectory(_path);
        platform.SetContentDirectory(_contentDirectory);
        platform.System() = engine::ProbeSystem();
        // Every game message would be echoed; the log file in the data directory keeps them.
        world.Get<engine::Log>().SetEchoMessages(false);
    }
    ~BenchDataDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    BenchDataDirectory(const BenchDataDirectory&) = delete;
    BenchDataDirectory& operator=(const BenchDataDirectory&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    static std::filesystem::path FreshPath() {
        static int made = 0;
        std::filesystem::path path =
            std::filesystem::temp_directory_path() /
            ("ti-bench-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        return path;
    }

    std::filesystem::path _path;
    std::filesystem::path _contentDirectory;
};
