/*
 * Hands out an object's mesh, building a deferred one on first request and keeping the result.
 */
#include "engine/render/MeshFilter.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace engine {

const std::shared_ptr<Mesh>& DeferredMesh::Get() {
    if (_build) {
        // The builder is dropped only after it succeeds; if it throws, the next call tries again.
        _mesh = std::make_shared<Mesh>(_build());
        _build = nullptr;
    }
    return _mesh;
}

const std::shared_ptr<Mesh>& MeshFilter::SharedMesh() const {
    if (_deferred) {
        _mesh = _deferred->Get();
        _deferred.reset();
    }
    return _mesh;
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh) {
    _mesh = std::move(mesh);
    // Otherwise SharedMesh would later replace the new mesh with the deferred one.
    _deferred.reset();
    // The renderer beside it shows other geometry now.
    if (HasGameObject()) {
        if (auto* renderer = GetGameObject().GetComponent<MeshRenderer>()) {
            renderer->GeometryChanged();
        }
    }
}

} // namespace engine
