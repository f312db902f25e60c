#pragma once

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// Holds the mesh an object shows. The mesh is shared between clones of a template.
class MeshFilter : public Behaviour {
public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<Mesh> mesh) : _mesh(std::move(mesh)) {}

    const std::shared_ptr<Mesh>& SharedMesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<Mesh> mesh);
    void SetMesh(Mesh mesh) { SetMesh(std::make_shared<Mesh>(std::move(mesh))); }

private:
    std::shared_ptr<Mesh> _mesh;
};

} // namespace engine
