#pragma once

#include <cstdint>
#include <filesystem>

namespace engine {

// The size at which an append-only file (the log, the analytics events) starts afresh. The file
// before it is kept as "<name>.1", so at most about twice this stays on disk.
inline constexpr std::uintmax_t RotatedFileBytes = 1u << 20;

// Moves `path` to "<path>.1" (replacing the older one) once it holds `maxBytes` or more; true
// when it did.
bool RotateWhenFull(const std::filesystem::path& path, std::uintmax_t maxBytes = RotatedFileBytes);

} // namespace engine
