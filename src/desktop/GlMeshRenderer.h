#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// One vertex as the shader reads it.
struct GlVertex {
    float position[3];
    float normal[3];
    float color[4];
    float uv[2];
    float occlusion; // 1 open, 0 shut in on all sides (voxel models' corners); 1 for other meshes
};

// A mesh to draw this frame: its geometry (uploaded once per `key`), where it stands and its tint.
struct GlDrawItem {
    const void* key = nullptr; // identifies the geometry; re-uploaded when `version` changes
    std::uint64_t version = 0;
    const std::vector<GlVertex>* vertices = nullptr;
    const std::vector<std::uint32_t>* indices = nullptr;
    glm::mat4 model{1.0f};
    // A sphere around the geometry in its own space; items wholly outside the view are skipped.
    // A negative radius: always drawn.
    glm::vec3 boundsCentre{0.0f};
    float boundsRadius = -1.0f;
    glm::vec4 tint{1.0f};
    bool unlit = false;
    // For closed meshes wound as the voxel mesher winds them ((b - a) x (c - a) outwards in the
    // scene's left-handed axes): faces turned away are not rasterised.
    bool cullBackFaces = false;
    unsigned texture = 0; // 0: untextured
    glm::vec2 uvOffset{0.0f};
    glm::vec2 uvScale{1.0f};
};

struct GlFrameSettings {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 lightDirection{-0.4f, -1.0f, -0.3f};
    glm::vec3 lightColor{1.0f, 0.97f, 0.9f};
    glm::vec3 ambient{0.45f, 0.5f, 0.55f};
    glm::vec3 clearColor{0.36f, 0.62f, 0.85f};
};

// A small forward renderer with one shader program: per-vertex colours times a tint, lit by one
// directional light and an ambient term, both dimmed by the vertex's ambient occlusion. Geometry
// stays on the GPU between frames, keyed by its owner, so a model shared by many objects is one
// vertex buffer.
class GlMeshRenderer {
public:
    GlMeshRenderer();
    ~GlMeshRenderer();
    GlMeshRenderer(const GlMeshRenderer&) = delete;
    GlMeshRenderer& operator=(const GlMeshRenderer&) = delete;

    void Draw(const GlFrameSettings& frame, const std::vector<GlDrawItem>& items);
    // Frees geometry whose owners were not drawn for a while.
    void CollectUnused();

private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
        std::uint64_t version = 0;
        long lastUsedFrame = 0;
    };
    GpuMesh& Upload(const GlDrawItem& item);
    void DrawItem(const GlDrawItem& item);
    void Release(GpuMesh& mesh);

    unsigned _program = 0;
    int _uModel = -1, _uNormalMatrix = -1, _uViewProjection = -1, _uTint = -1, _uLightDir = -1,
        _uLightColor = -1, _uAmbient = -1, _uUnlit = -1, _uHasTexture = -1, _uTexture = -1, _uUvOffset = -1,
        _uUvScale = -1;
    std::unordered_map<const void*, GpuMesh> _meshes;
    long _frame = 0;
};

} // namespace engine
