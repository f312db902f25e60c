#include "engine/platform/AtomicFile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string Reason(int code) {
    return std::strerror(code);
}

// Kernels give up on link chains at 40 hops; so do we, and write to the last name reached.
constexpr int MaxLinkHops = 40;

// The file a name stands for once its symbolic links are followed: `requested` itself when it is
// no link, else the name reached, kept in `followed`. A link to nothing yet names the file that
// the write creates.
const fs::path& FollowLinks(const fs::path& requested, fs::path& followed) {
    std::error_code ec;
    if (!fs::is_symlink(requested, ec)) {
        return requested;
    }
    followed = requested;
    for (int hop = 0; hop < MaxLinkHops && fs::is_symlink(followed, ec); ++hop) {
        fs::path target = fs::read_symlink(followed, ec);
        if (ec) {
            break;
        }
        followed = target.is_absolute() ? target : followed.parent_path() / target;
    }
    return followed;
}

// The names a replace makes from the target's are built on the stack: the game saves a minute
// apart in the middle of play, and a save must not allocate. A name longer than the system takes
// fails as opening it would.
using Name = std::array<char, PATH_MAX>;

bool TemporaryName(const fs::path& path, Name& name) {
    const int length =
        std::snprintf(name.data(), name.size(), "%s.tmp-%ld", path.c_str(), static_cast<long>(::getpid()));
    return length >= 0 && static_cast<std::size_t>(length) < name.size();
}

// The temporary name as text, for a message.
std::string TemporaryText(const fs::path& path) {
    return path.string() + ".tmp-" + std::to_string(::getpid());
}

// The folder part of `path`, as parent_path() gives it: empty for a bare name.
void FolderName(const fs::path& path, Name& name) {
    const std::string& text = path.native();
    const std::size_t slash = text.rfind('/');
    std::size_t length = slash == std::string::npos ? 0 : (slash == 0 ? 1 : slash);
    length = std::min(length, name.size() - 1);
    text.copy(name.data(), length);
    name[length] = '\0';
}

bool IsFolder(const char* name) {
    struct stat info {};
    return ::stat(name, &info) == 0 && S_ISDIR(info.st_mode);
}

// False with `code` set when a write fails; short writes are continued.
bool WriteAll(int fd, const void* data, std::size_t size, int& code) {
    const char* bytes = static_cast<const char*>(data);
    std::size_t written = 0;
    while (written < size) {
        ssize_t n = ::write(fd, bytes + written, size - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            code = errno;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// Without this a power cut right after the rename can bring back the old name's old file. Some
// file systems cannot flush a folder; there is nothing more to do on those.
void FlushFolder(const char* folder) {
    int fd = ::open(folder[0] == '\0' ? "." : folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A device or a pipe takes the bytes as they come; renaming a file over it would replace the node.
bool WriteInPlace(const fs::path& path, const void* data, std::size_t size, std::string& why) {
    // Not blocking on a pipe that nobody reads: that fails at once instead.
    int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = "cannot write " + path.string() + ": " + Reason(errno);
        return false;
    }
    int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) {
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    }
    int code = 0;
    bool written = WriteAll(fd, data, size, code);
    if (::close(fd) != 0 && written) {
        code = errno;
        written = false;
    }
    if (!written) {
        why = "cannot write " + path.string() + ": " + Reason(code);
    }
    return written;
}

// Writes the temporary file beside `path` and flushes it to disk; its name on success.
bool WriteTemporary(const fs::path& path, const void* data, std::size_t size, Name& temp, std::string& why) {
    if (!TemporaryName(path, temp)) {
        why = "cannot write " + TemporaryText(path) + ": " + Reason(ENAMETOOLONG);
        return false;
    }
    int fd = ::open(temp.data(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = "cannot write " + std::string(temp.data()) + ": " + Reason(errno);
        return false;
    }
    int code = 0;
    if (!WriteAll(fd, data, size, code)) {
        ::close(fd);
        ::unlink(temp.data());
        why = "cannot write " + std::string(temp.data()) + ": " + Reason(code);
        return false;
    }
    // Close whether or not the flush worked, so a failing disk does not leak the descriptor.
    bool flushed = ::fsync(fd) == 0;
    int flushError = errno;
    bool closed = ::close(fd) == 0;
    if (!flushed || !closed) {
        int failed = flushed ? errno : flushError;
        ::unlink(temp.data());
        why = "cannot flush " + std::string(temp.data()) + ": " + Reason(failed);
        return false;
    }
    return true;
}

// Whether `path` (never followed) names a folder.
bool IsFolderItself(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// How a replace treats a symbolic link under the name it is given.
enum class Links { Follow, Replace };

bool Replace(const fs::path& requested, const fs::path* previous, const void* data, std::size_t size,
             std::string* error, std::string* previousNotKept, Links links);

// Keeps the regular file at `path` as `previous`. A hard link renamed into place keeps both names
// whole at every moment; where the file system has no hard links, a copy is written the same way.
// Whatever is under `previous` is replaced, a link included (never the file it points to); a folder
// there cannot be.
bool KeepPrevious(const fs::path& path, const fs::path& previous, std::string& why) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return true; // nothing to keep
    }
    if (IsFolderItself(previous)) {
        why = "cannot replace " + previous.string() + ": " + Reason(EISDIR);
        return false;
    }
    Name link;
    if (!TemporaryName(previous, link)) {
        why = "cannot replace " + previous.string() + ": " + Reason(ENAMETOOLONG);
        return false;
    }
    ::unlink(link.data());
    if (::link(path.c_str(), link.data()) != 0) {
        std::vector<unsigned char> bytes;
        return ReadWholeFile(path, bytes, NoSizeLimit, &why) &&
               Replace(previous, nullptr, bytes.data(), bytes.size(), &why, nullptr, Links::Replace);
    }
    if (::rename(link.data(), previous.c_str()) != 0) {
        int code = errno;
        ::unlink(link.data());
        why = "cannot replace " + previous.string() + ": " + Reason(code);
        return false;
    }
    return true;
}

bool Replace(const fs::path& requested, const fs::path* previous, const void* data, std::size_t size,
             std::string* error, std::string* previousNotKept, Links links) {
    std::string why;
    auto fail = [&]() {
        if (error) {
            *error = why;
        }
        return false;
    };
    fs::path followed;
    const fs::path& path = links == Links::Follow ? FollowLinks(requested, followed) : requested;
    const bool throughALink = &path != &requested;
    if (links == Links::Replace) {
        if (IsFolderItself(path)) {
            why = "cannot replace " + path.string() + ": " + Reason(EISDIR);
            return fail();
        }
    } else {
        std::error_code ec;
        const fs::file_status status = fs::status(path, ec);
        if (fs::is_directory(status)) {
            why = "cannot replace " + path.string() + ": " + Reason(EISDIR);
            return fail();
        }
        if (fs::exists(status) && !fs::is_regular_file(status)) {
            return WriteInPlace(path, data, size, why) || fail();
        }
    }
    Name folder;
    FolderName(path, folder);
    // Only the folder of the name asked for is made: a link's target is wherever its maker put it,
    // and the folders on the way there are not this game's to create.
    if (folder[0] != '\0' && !IsFolder(folder.data()) && !throughALink) {
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
        if (ec) {
            why = "cannot create " + path.parent_path().string() + ": " + ec.message();
            return fail();
        }
    }
    Name temp;
    if (!WriteTemporary(path, data, size, temp, why)) {
        return fail();
    }
    if (previous && !KeepPrevious(path, *previous, why)) {
        // The save itself matters more than the one before it: it goes ahead without a backup.
        if (previousNotKept) {
            *previousNotKept = why;
        }
        why.clear();
    }
    if (::rename(temp.data(), path.c_str()) != 0) {
        // Named before the cleanup, which would reset errno.
        int code = errno;
        ::unlink(temp.data());
        why = "cannot replace " + path.string() + ": " + Reason(code);
        return fail();
    }
    FlushFolder(folder.data());
    return true;
}

} // namespace

bool WriteFileAtomically(const fs::path& path, const void* data, std::size_t size, std::string* error) {
    return Replace(path, nullptr, data, size, error, nullptr, Links::Follow);
}

bool WriteFileAtomicallyKeepingPrevious(const fs::path& path, const fs::path& previous, const void* data,
                                        std::size_t size, std::string* error, std::string* previousNotKept) {
    return Replace(path, &previous, data, size, error, previousNotKept, Links::Follow);
}

int ReadPermissionError(const fs::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return 0;
    }
    const int code = errno;
    return code == EACCES || code == EPERM ? code : 0;
}

bool ReadWholeFile(const fs::path& path, std::vector<unsigned char>& out, std::uintmax_t maxBytes,
                   std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) {
            *error = why;
        }
        return false;
    };
    // Not blocking on a pipe under the name: it is refused below like a folder or a device.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return fail("cannot open " + path.string() + ": " + Reason(errno));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail(path.string() + " is not a regular file");
    }
    const auto size = static_cast<std::uintmax_t>(info.st_size);
    if (size > maxBytes) {
        // Judged by its size alone: a sparse file of gigabytes costs no more than this look.
        ::close(fd);
        return fail(path.string() + " is " + std::to_string(size) + " bytes, more than the " +
                    std::to_string(maxBytes) + " it can hold");
    }
    out.resize(static_cast<std::size_t>(size));
    std::size_t read = 0;
    while (read < out.size()) {
        ssize_t n = ::read(fd, out.data() + read, out.size() - read);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            int code = errno;
            ::close(fd);
            return fail("cannot read " + path.string() + ": " + Reason(code));
        }
        if (n == 0) {
            break; // shrank while being read
        }
        read += static_cast<std::size_t>(n);
    }
    out.resize(read);
    ::close(fd);
    return true;
}

} // namespace engine
