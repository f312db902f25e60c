#pragma once

#include <string>

#include "engine/render/Color.h"
#include "engine/render/RenderedBehaviour.h"

namespace engine {

// Shows a voxel model file (a path in the content folder) at its object, one voxel per unit of
// the object's scale. Only a renderer reads the file, on the first frame it draws it: a headless
// run never loads or meshes a model.
class VoxelModel : public RenderedBehaviour {
public:
    VoxelModel() : RenderedBehaviour(Role::Geometry) {}
    explicit VoxelModel(std::string file) : VoxelModel() { _file = std::move(file); }

    const std::string& File() const { return _file; }
    void SetFile(std::string file) {
        _file = std::move(file);
        GeometryChanged();
    }

    // Multiplies the model's own colours, for a flash or a fade.
    Color Tint = Color::White();

private:
    std::string _file;
};

} // namespace engine
