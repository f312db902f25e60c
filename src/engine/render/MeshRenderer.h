#pragma once

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/RenderedBehaviour.h"

namespace engine {

// Draws the object's MeshFilter mesh with its materials (the first one for the whole mesh).
class MeshRenderer : public RenderedBehaviour {
public:
    MeshRenderer() : RenderedBehaviour(Role::Geometry) {}
    explicit MeshRenderer(std::shared_ptr<Material> material) : MeshRenderer() {
        _materials.push_back(std::move(material));
    }

    // The first shared material, or nullptr.
    Material* SharedMaterial() const { return _materials.empty() ? nullptr : _materials.front().get(); }
    void SetSharedMaterial(std::shared_ptr<Material> material) {
        _materials.clear();
        _materials.push_back(std::move(material));
    }
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return _materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
        _materials = std::move(materials);
    }

    bool CastShadows = true;
    bool ReceiveShadows = true;

private:
    std::vector<std::shared_ptr<Material>> _materials;
};

} // namespace engine
