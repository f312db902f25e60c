#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "desktop/GlProgram.h"
#include "engine/render/ShadowFrustum.h"

namespace engine {

// One vertex as the shader reads it.
struct GlVertex {
    float position[3];
    float normal[3];
    float color[4];
    float uv[2];
    float occlusion; // 1 open, 0 shut in on all sides (voxel models' corners); 1 for other meshes
};

enum class GlSurface { Lit, Unlit, Water, PlainWater, CalmWater, Shore };

// A mesh to draw this frame: its geometry (uploaded once per `key`), where it stands, its tint and
// how it is shaded.
struct GlDrawItem {
    const void* key = nullptr; // identifies the geometry; re-uploaded when `version` changes
    std::uint64_t version = 0;
    const std::vector<GlVertex>* vertices = nullptr;
    const std::vector<std::uint32_t>* indices = nullptr;
    glm::mat4 model{1.0f};
    glm::vec4 tint{1.0f};
    GlSurface surface = GlSurface::Lit;
    // For closed meshes wound as the voxel mesher winds them ((b - a) x (c - a) outwards in the
    // scene's left-handed axes): faces turned away are not rasterised.
    bool cullBackFaces = false;
    unsigned texture = 0; // 0: untextured
    glm::vec2 uvOffset{0.0f};
    glm::vec2 uvScale{1.0f};
    // Seen by the camera, and throwing a shadow into what it sees.
    bool inView = true;
    bool castsShadow = false;
    // From the eye, for the drawing order.
    float distance = 0.0f;
};

struct GlFrameSettings {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 eye{0.0f};
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;
    // The buffer drawn into (0: the screen) and its size in pixels.
    unsigned framebuffer = 0;
    int width = 1;
    int height = 1;
    glm::vec3 lightDirection{-0.4f, -1.0f, -0.3f};
    glm::vec3 lightColor{1.0f, 0.97f, 0.9f};
    // A bright summer sky, and the light it and the grass throw into the shade.
    glm::vec3 skyZenith{0.33f, 0.6f, 0.93f};
    glm::vec3 skyHorizon{0.8f, 0.9f, 0.98f};
    glm::vec3 skyAmbient{0.56f, 0.62f, 0.72f};
    glm::vec3 groundAmbient{0.42f, 0.44f, 0.36f};
    // Things fade into the horizon's haze between these distances from the eye.
    float fogStart = 28.0f;
    float fogEnd = 95.0f;
    // The light's shadows, when it casts them; only those of what stands still, from a coarser map
    // and with a plainer edge (`stillShadowsOnly`).
    bool shadows = false;
    bool stillShadowsOnly = false;
    ShadowFrustum shadow;
    int shadowMapSize = 1024;
    // The camera keeps its depth: the sea softens and foams where it meets the scene.
    bool sceneDepth = false;
    float time = 0.0f;
};

// A small forward renderer: opaque meshes front to back with identical meshes drawn as one
// instanced call, the sea and its surf, the sky where nothing stands, then see-through meshes back
// to front. Lit surfaces
// take a sun with soft shadows from a shadow map, light from the sky and the ground dimmed by the
// vertices' ambient occlusion, and haze with distance. Geometry stays on the GPU between frames,
// keyed by its owner, so a model shared by many objects is one vertex buffer.
class GlMeshRenderer {
public:
    GlMeshRenderer();
    ~GlMeshRenderer();
    GlMeshRenderer(const GlMeshRenderer&) = delete;
    GlMeshRenderer& operator=(const GlMeshRenderer&) = delete;

    void Draw(const GlFrameSettings& frame, const std::vector<GlDrawItem>& items);
    // What the last frame drew: shadow-map passes, and the casters in them.
    struct Stats {
        int shadowPasses = 0;
        int shadowCasters = 0;
    };
    const Stats& LastFrame() const { return _stats; }
    // Counts the fragments each frame shades, where the driver can (pipeline statistics); false
    // when it cannot. The counts are read once the frame is finished.
    bool CountFragments();
    struct Fragments {
        std::uint64_t scene = 0;  // the camera's passes: meshes, sea, sky, see-through
        std::uint64_t shadow = 0; // the shadow map's pass
    };
    // The last frame's counts; waits for its drawing to finish.
    Fragments ReadFragments();
    // Frees geometry whose owners were not drawn for a while.
    void CollectUnused();

private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
        std::uint64_t version = 0;
        long lastUsedFrame = 0;
    };
    // Items sharing geometry and state, drawn in one call; their instances lie in a row of the
    // frame's instance buffer.
    struct Batch {
        const GlDrawItem* first = nullptr;
        GpuMesh* mesh = nullptr;
        int firstInstance = 0;
        int instanceCount = 0;
        float distance = 0.0f;
    };

    GpuMesh& Upload(const GlDrawItem& item);
    void Release(GpuMesh& mesh);
    void Sort(const std::vector<GlDrawItem>& items);
    void MakeBatches(std::vector<const GlDrawItem*>& items, std::vector<Batch>& batches, bool merge);
    void UploadInstances();
    void BindInstances(const Batch& batch);
    void DrawBatch(const Batch& batch);
    void SetFrameUniforms(const GlProgram& program, const GlFrameSettings& frame);
    void DrawShadowMap(const GlFrameSettings& frame);
    void DrawSky(const GlFrameSettings& frame);
    void DrawMeshes(const GlFrameSettings& frame, const std::vector<Batch>& batches);
    void CopySceneDepth(const GlFrameSettings& frame);
    bool BlitHalfSceneDepth(const GlFrameSettings& frame);
    void DrawSea(const GlFrameSettings& frame);
    void ApplyFaceCulling(bool cull);
    void EnsureShadowMap(int size);

    // The lit programs, one for each shadow filter (none, one tap, four taps), so that no pixel
    // pays for a filter the frame does not use.
    static constexpr int ShadowFilters = 3;
    struct LitPrograms {
        GlProgram byFilter[ShadowFilters];
        LitPrograms(const char* vertex, const char* fragment);
        const GlProgram& For(const GlFrameSettings& frame) const;
    };
    LitPrograms _mesh, _water, _calmWater, _surf;
    GlProgram _shadow, _sky, _plainWater;
    unsigned _skyVao = 0;
    unsigned _instanceBuffer = 0;
    std::size_t _instanceCapacity = 0;
    std::vector<float> _instanceData;
    unsigned _shadowFbo = 0, _shadowMap = 0;
    int _shadowSize = 0;
    unsigned _depthCopy = 0;
    int _depthWidth = 0, _depthHeight = 0;
    // The scene's depth at half the resolution, blitted from the buffer drawn into (`_halfDepthSource`);
    // where the driver refuses that blit, the full copy above.
    unsigned _halfDepthFbo = 0, _halfDepth = 0, _halfDepthSource = 0;
    int _halfDepthWidth = 0, _halfDepthHeight = 0;
    bool _halfDepthRefused = false;
    std::vector<const GlDrawItem*> _opaque, _casters, _sea, _shore, _seeThrough;
    std::vector<Batch> _opaqueBatches, _casterBatches, _seaBatches, _shoreBatches, _seeThroughBatches;
    std::unordered_map<const void*, GpuMesh> _meshes;
    long _frame = 0;
    Stats _stats;
    // Queries of the scene's and the shadow pass's fragments, when counting; the shadow one waits
    // unread on a frame without that pass.
    unsigned _fragmentQueries[2] = {0, 0};
    bool _shadowCounted = false;
};

} // namespace engine
