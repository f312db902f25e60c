#pragma once

#include <functional>
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// A mesh built the first time it is asked for and then kept, for geometry that only drawing needs:
// a game that draws nothing (a simulation, a test, a fuzz run) never pays for it. Filters that
// show the same geometry share one, so it is built once for all of them.
class DeferredMesh {
public:
    explicit DeferredMesh(std::function<Mesh()> build) : _build(std::move(build)) {}

    const std::shared_ptr<Mesh>& Get();
    bool IsBuilt() const { return !_build; }

private:
    std::function<Mesh()> _build;
    std::shared_ptr<Mesh> _mesh;
};

// Holds the mesh an object shows. The mesh is shared between clones of a template.
class MeshFilter : public Behaviour {
public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<Mesh> mesh) : _mesh(std::move(mesh)) {}
    explicit MeshFilter(std::shared_ptr<DeferredMesh> deferred) : _deferred(std::move(deferred)) {}

    // Builds a deferred mesh now if it was not yet.
    const std::shared_ptr<Mesh>& SharedMesh() const;
    void SetMesh(std::shared_ptr<Mesh> mesh);
    void SetMesh(Mesh mesh) { SetMesh(std::make_shared<Mesh>(std::move(mesh))); }

private:
    mutable std::shared_ptr<Mesh> _mesh;
    mutable std::shared_ptr<DeferredMesh> _deferred;
};

} // namespace engine
