#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace engine {

// Writes a whole file so that a crash part-way leaves either the old file or the new one, never a
// torn one: the bytes go to a temporary file "<name>.tmp-<pid>" beside the target, are flushed to
// disk, the temporary file is renamed over the target and the folder is flushed so the rename
// lasts. Creates the folder. Returns false on any failure, with the old file untouched; `error`
// (when given) then says why.
//
// A symbolic link is followed: the file it points to is replaced and the link stays. Only the
// folder of the name given is created, never one on the way to a link's target (a link to a folder
// that is not there fails). Something that is not a regular file (a device, a pipe) is written to
// directly, since renaming over it would replace the device itself; a folder under the name is
// refused.
bool WriteFileAtomically(const std::filesystem::path& path, const void* data, std::size_t size,
                         std::string* error = nullptr);

// The same, and the file being replaced (when there is one) stays whole under the name `previous`:
// at every moment both names hold a complete file. `previous` itself is replaced, a symbolic link
// there included: the file a link points to is never written. When the file cannot be kept there
// (a folder in its place), the file is replaced all the same and `previousNotKept` (when given)
// says why.
bool WriteFileAtomicallyKeepingPrevious(const std::filesystem::path& path,
                                        const std::filesystem::path& previous, const void* data,
                                        std::size_t size, std::string* error = nullptr,
                                        std::string* previousNotKept = nullptr);

inline constexpr std::uintmax_t NoSizeLimit = std::numeric_limits<std::uintmax_t>::max();

// Reads a whole regular file; false when it cannot be opened or read, or when it is larger than
// `maxBytes` (then without reading any of it, however large or sparse it is).
bool ReadWholeFile(const std::filesystem::path& path, std::vector<unsigned char>& out,
                   std::uintmax_t maxBytes = NoSizeLimit, std::string* error = nullptr);

// The error (EACCES or EPERM) when opening the file to read it is refused for want of permission
// (its mode, its owner, a folder on the way that may not be searched); 0 when it opens, or fails
// for another reason (missing, damaged).
int ReadPermissionError(const std::filesystem::path& path);

} // namespace engine
