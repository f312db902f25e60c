/*
 * Walks one folder and deletes the regular files whose name ends in the temporary mark and a
 * number that is not this process's id. The name alone decides which file goes; its content and
 * age play no part.
 */
#include "engine/platform/LeftoverTemporaryFiles.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unistd.h>

namespace engine {
namespace {

constexpr std::string_view TemporaryMark = ".tmp-";

// Whether the name ends in ".tmp-" and a process id other than ours.
bool IsLeftover(const std::string& name) {
    // The last mark counts: "a.tmp-1.tmp-22" is judged by 22. A mark at position 0 has no file
    // name before it, so it does not match.
    std::size_t mark = name.rfind(TemporaryMark);
    if (mark == std::string::npos || mark == 0) {
        return false;
    }
    std::string_view pid = std::string_view(name).substr(mark + TemporaryMark.size());
    if (pid.empty() || !std::all_of(pid.begin(), pid.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    return pid != std::to_string(::getpid());
}

} // namespace

int RemoveLeftoverTemporaryFiles(const std::filesystem::path& folder) {
    std::error_code ec;
    int removed = 0;
    // A folder that cannot be opened, or a step that fails, ends the walk quietly with the count
    // so far.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code entryError;
        if (it->is_regular_file(entryError) && IsLeftover(it->path().filename().string()) &&
            std::filesystem::remove(it->path(), entryError)) {
            ++removed;
        }
    }
    return removed;
}

} // namespace engine
