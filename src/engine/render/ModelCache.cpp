/*
 * Loads voxel models by file name and keeps the outcome of each attempt. Get looks in the map
 * first and calls Load on a miss; Load checks the size, reads the bytes, parses them and meshes
 * the result, logging what goes wrong on the way.
 */
#include "engine/render/ModelCache.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <new>
#include <vector>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Log.h"
#include "engine/render/VoxFile.h"
#include "engine/render/VoxelMesher.h"

namespace engine {

std::shared_ptr<const Mesh> ModelCache::Get(const std::string& file) {
    auto it = _meshes.find(file);
    if (it == _meshes.end()) {
        // A nullptr from a failed load is stored too, so a bad file is neither read nor logged
        // again, and a file repaired later is not picked up by this cache.
        it = _meshes.emplace(file, Load(file)).first;
    }
    return it->second;
}

std::shared_ptr<const Mesh> ModelCache::Load(const std::string& file) const {
    const std::filesystem::path path = _folder / file;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // Checked before reading, so an oversized file never fills memory. When the size query fails,
    // size holds no real length, and the error is handled below instead.
    if (!ec && size > MaxFileBytes) {
        _log.Error(
            fmt::format("Model {0} is {1} bytes, more than a voxel model can hold", path.string(), size));
        return nullptr;
    }
    std::vector<unsigned char> bytes;
    if (ec || !ReadWholeFile(path, bytes)) {
        _log.Error("Model not found: " + path.string());
        return nullptr;
    }
    try {
        const VoxFile vox = ReadVoxFile(bytes);
        std::vector<std::size_t> leftOut;
        auto mesh = std::make_shared<const Mesh>(MeshVoxFile(vox, leftOut));
        // Models left out are no failure: the mesh of the rest is still returned.
        if (!leftOut.empty()) {
            _log.Message(
                vox.hasScene
                    ? fmt::format(
                          "Model {0}: {1} of its {2} models placed nowhere in its scene, left out: {3}",
                          path.string(), leftOut.size(), vox.models.size(), fmt::join(leftOut, ", "))
                    : fmt::format("Model {0} holds {1} models and no scene that places them: the first is "
                                  "shown, left out: {2}",
                                  path.string(), vox.models.size(), fmt::join(leftOut, ", ")));
        }
        return mesh;
    } catch (const VoxFormatError& e) {
        // These three failures end in the nullptr below; any other exception passes through to
        // Get's caller, and nothing is stored for the file.
        _log.Error(fmt::format("Model {0} is malformed: {1}", path.string(), e.what()));
    } catch (const MeshTooLarge& e) {
        _log.Error(fmt::format("Model {0} is too detailed to draw: {1}", path.string(), e.what()));
    } catch (const std::bad_alloc&) {
        _log.Error(
            fmt::format("Model {0} is too large to draw: out of memory while meshing it", path.string()));
    }
    return nullptr;
}

} // namespace engine
