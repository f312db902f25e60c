#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "desktop/GlMeshRenderer.h"

namespace engine {

class World;
class Camera;
class DrawItemCache;
struct CachedDrawItem;
struct Mesh;
class ViewFrustum;

// What the renderer draws this frame, taken from the world's draw-item cache: the meshes and
// voxel models near enough to be seen (or to throw a shadow into view), the main camera and the
// first directional light. Converted geometry is kept between frames.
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
        std::weak_ptr<const Mesh> source;
        std::vector<GlVertex> vertices;
        std::vector<std::uint32_t> indices;
        std::uint64_t version = 0;
        std::size_t sourceVertices = 0, sourceIndices = 0;
        glm::vec3 boundsCentre{0.0f};
        float boundsRadius = 0.0f;
    };
    void LookThrough(Camera& camera, DrawItemCache& cache, int width, int height, GlFrameSettings& frame);
    // The item's geometry and look, or false when it shows nothing yet.
    bool Describe(DrawItemCache& cache, int index, GlDrawItem& item);
    void Place(const CachedDrawItem& cached, GlDrawItem& item, const GlFrameSettings& frame,
               const ViewFrustum& view, const ViewFrustum* light);
    // The surf lies on the sea wherever the sea is; without a sea there is none.
    void LaySurfOnSea();
    Converted& Convert(const std::shared_ptr<const Mesh>& mesh);
    // Whether the item has stood where it stands for a while (for shadows of what stands still).
    bool StandsStill(int index, const CachedDrawItem& cached);

    // Per cache item: where it stood last and since which frame.
    struct Motion {
        const void* source = nullptr;
        glm::mat4 model{1.0f};
        long stillSince = 0;
    };
    std::vector<Motion> _motion;
    long _frame = 0;

    std::vector<GlDrawItem> _items;
    std::vector<int> _candidates;
    TextureResolver _resolveTexture;
    ModelResolver _resolveModel;
    std::unordered_map<const Mesh*, Converted> _converted;
    float _seaLevel = 0.0f;
    bool _seaShown = false;
};

} // namespace engine
