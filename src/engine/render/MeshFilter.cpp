#include "engine/render/MeshFilter.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace engine {

void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh) {
    _mesh = std::move(mesh);
    // The renderer beside it shows other geometry now.
    if (HasGameObject()) {
        if (auto* renderer = GetGameObject().GetComponent<MeshRenderer>()) {
            renderer->GeometryChanged();
        }
    }
}

} // namespace engine
