/*
 * Turns a voxel file into a shared mesh the first time its name is asked for and answers later
 * requests from a map. Loading checks the size, reads, parses and meshes in that order, and logs a
 * failure before giving nullptr.
 */
#include "engine/render/ModelCache.h"

#include <fmt/format.h>
#include <vector>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Log.h"
#include "engine/render/VoxFile.h"
#include "engine/render/VoxelMesher.h"

namespace engine {

std::shared_ptr<const Mesh> ModelCache::Get(const std::string& file) {
    auto it = _meshes.find(file);
    if (it == _meshes.end()) {
        // A nullptr is stored too, so a bad file is neither read nor reported again.
        it = _meshes.emplace(file, Load(file)).first;
    }
    return it->second;
}

std::shared_ptr<const Mesh> ModelCache::Load(const std::string& file) const {
    const std::filesystem::path path = _folder / file;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // Checked before reading, so an oversized file never fills memory. If the size cannot be had,
    // the file is reported as not found below.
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
        // Editors may save several models in one file; the first is the one shown.
        const VoxModel& model = vox.models.front();
        return std::make_shared<const Mesh>(MeshVoxelModel(model, vox, BottomCentre(model)));
    } catch (const VoxFormatError& e) {
        _log.Error(fmt::format("Model {0} is malformed: {1}", path.string(), e.what()));
        return nullptr;
    }
}

} // namespace engine
