#pragma once

// A data directory of its own for one benchmark game, removed afterwards, with the platform
// pointed at it and at a content folder (the shipped one unless told otherwise): every game starts
// as a first run.

#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SystemProbe.h"

class BenchDataDirectory {
public:
    explicit BenchDataDirectory(const std::filesystem::path& contentDirectory = TIMBER_SOURCE_CONTENT_DIR)
        : _path(FreshPath()) {
        engine::Platform& platform = engine::Platform::Current();
        platform.SetDataDirectory(_path);
        platform.SetContentDirectory(contentDirectory);
        platform.System() = engine::ProbeSystem();
        // Every game message would be echoed; the log file in the data directory keeps them.
        engine::Log::SetEchoMessages(false);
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
};
