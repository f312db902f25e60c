#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "desktop/GlMeshRenderer.h"

namespace engine {

class World;
class GameObject;
class Camera;
struct Mesh;

// Walks the scene for what the renderer draws: every active mesh with its material colour, every
// active voxel model, the main camera and the first directional light. The converted geometry is kept between
// frames.
class SceneDrawList {
public:
    // Turns a material's texture name into the renderer's texture (0: none).
    using TextureResolver = std::function<unsigned(const std::string&)>;
    void SetTextureResolver(TextureResolver resolver) { _resolveTexture = std::move(resolver); }
    // Turns a voxel model's file into its mesh (nullptr: nothing to draw).
    using ModelResolver = std::function<std::shared_ptr<const Mesh>(const std::string&)>;
    void SetModelResolver(ModelResolver resolver) { _resolveModel = std::move(resolver); }

    // Gathers this frame's items; false when the scene has no camera to look through.
    bool Gather(World& world, int width, int height, GlFrameSettings& frame);
    const std::vector<GlDrawItem>& Items() const { return _items; }

private:
    struct Converted {
        std::vector<GlVertex> vertices;
        std::vector<std::uint32_t> indices;
        std::uint64_t version = 0;
        std::size_t sourceVertices = 0, sourceIndices = 0;
        glm::vec3 boundsCentre{0.0f};
        float boundsRadius = 0.0f;
    };
    void Visit(const GameObject& object);
    void AddMeshItem(const GameObject& object);
    void AddModelItem(const GameObject& object);
    Converted& Convert(const Mesh& mesh);

    std::vector<GlDrawItem> _items;
    TextureResolver _resolveTexture;
    ModelResolver _resolveModel;
    std::unordered_map<const Mesh*, Converted> _converted;
};

} // namespace engine
