#include "engine/platform/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <unistd.h>

namespace engine {

bool WriteFileAtomically(const std::filesystem::path& path, const void* data, std::size_t size,
                         std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) {
            *error = why;
        }
        return false;
    };
    std::error_code ec;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec) {
            return fail("cannot create " + path.parent_path().string() + ": " + ec.message());
        }
    }
    std::filesystem::path temp = path;
    temp += ".tmp-" + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return fail("cannot write " + temp.string() + ": " + std::strerror(errno));
    }
    const char* bytes = static_cast<const char*>(data);
    std::size_t written = 0;
    while (written < size) {
        ssize_t n = ::write(fd, bytes + written, size - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            std::string why = std::strerror(errno);
            ::close(fd);
            std::filesystem::remove(temp, ec);
            return fail("cannot write " + temp.string() + ": " + why);
        }
        written += static_cast<std::size_t>(n);
    }
    // Close whether or not the flush worked, so a failing disk does not leak the descriptor.
    bool flushed = ::fsync(fd) == 0;
    int flushError = errno;
    bool closed = ::close(fd) == 0;
    if (!flushed || !closed) {
        std::string why = std::strerror(flushed ? errno : flushError);
        std::filesystem::remove(temp, ec);
        return fail("cannot flush " + temp.string() + ": " + why);
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return fail("cannot replace " + path.string() + ": " + ec.message());
    }
    return true;
}

bool ReadWholeFile(const std::filesystem::path& path, std::vector<unsigned char>& out) {
    // A folder or a device under the name opens as a stream on Linux but is no file to read.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    if (size < 0) {
        return false;
    }
    in.seekg(0, std::ios::beg);
    out.resize(static_cast<std::size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(out.data()), size)) {
        return false;
    }
    return true;
}

} // namespace engine
