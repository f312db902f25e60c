#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/Mesh.h"

namespace engine {

class Log;

// Voxel models from the content folder, each read and meshed on first use and then shared by
// everything that shows it. A file that is missing or malformed is reported once (to `log`) and
// shows nothing.
class ModelCache {
public:
    // No voxel file is larger than this: 256 x 256 x 256 voxels at four bytes each, plus chunks.
    static constexpr std::uintmax_t MaxFileBytes = 68 * 1024 * 1024;

    ModelCache(std::filesystem::path folder, Log& log) : _folder(std::move(folder)), _log(log) {}

    // The mesh of `file` (a path relative to the folder, as the scene names it), standing on its
    // footprint's centre, in voxel units; nullptr when the file cannot be used.
    std::shared_ptr<const Mesh> Get(const std::string& file);
    // How many files were read so far, usable or not.
    std::size_t LoadedCount() const { return _meshes.size(); }

private:
    std::shared_ptr<const Mesh> Load(const std::string& file) const;

    std::filesystem::path _folder;
    Log& _log;
    std::unordered_map<std::string, std::shared_ptr<const Mesh>> _meshes;
};

} // namespace engine
