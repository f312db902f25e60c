#pragma once

#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

// A folder of this process's own for the files a fuzz input becomes, removed when the fuzzer
// ends. In memory when the machine has one: every save flushes to disk, and a disk would make
// each input wait for it.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name) {
        std::error_code error;
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        _path = base / ("timber-fuzz-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_path);
    }
    ~ScratchFolder() {
        std::error_code error;
        std::filesystem::remove_all(_path, error);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};
