#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Writes a whole file so that a crash part-way leaves either the old file or the new one, never a
// torn one: the bytes go to a temporary file in the same folder, are flushed to disk, and the
// temporary file is renamed over the target. Creates the folder. Returns false on any failure,
// with the old file untouched; `error` (when given) then says why.
bool WriteFileAtomically(const std::filesystem::path& path, const void* data, std::size_t size,
                         std::string* error = nullptr);

// Reads a whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::filesystem::path& path, std::vector<unsigned char>& out);

} // namespace engine
