#pragma once

#include <filesystem>

namespace engine {

// Removes the "<name>.tmp-<pid>" files that a save killed part-way leaves in `folder` (not in its
// subfolders), except this process's own; returns how many went. Call it only while no other
// process can be saving there.
int RemoveLeftoverTemporaryFiles(const std::filesystem::path& folder);

} // namespace engine
