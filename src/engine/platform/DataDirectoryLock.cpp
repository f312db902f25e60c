#include "engine/platform/DataDirectoryLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

DataDirectoryLock::~DataDirectoryLock() {
    Release();
}

bool DataDirectoryLock::Acquire(const std::filesystem::path& folder, std::string& error) {
    Release();
#ifdef __EMSCRIPTEN__
    // Emscripten's file systems have no locks (its flock says yes to everyone): the browser build
    // holds none rather than claim one it does not have.
    (void)folder;
    (void)error;
    return true;
#endif
    // The folder itself carries the lock: no file to leave behind or to clean up.
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open " + folder.string() + ": " + std::strerror(errno);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int code = errno;
        ::close(fd);
        error = code == EWOULDBLOCK ? "another game is already running on " + folder.string()
                                    : "cannot lock " + folder.string() + ": " + std::strerror(code);
        return false;
    }
    _fd = fd;
    return true;
}

void DataDirectoryLock::Release() {
    if (_fd >= 0) {
        ::close(_fd);
        _fd = -1;
    }
}

} // namespace engine
