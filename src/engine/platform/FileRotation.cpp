/*
 * Renames a file that has reached its size limit, reporting failures as false instead of throwing.
 */
#include "engine/platform/FileRotation.h"

namespace engine {

bool RotateWhenFull(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // A missing file ends here too.
    if (error || size < maxBytes) {
        return false;
    }
    std::filesystem::path older = path;
    older += ".1";
    std::filesystem::rename(path, older, error);
    return !error;
}

} // namespace engine
