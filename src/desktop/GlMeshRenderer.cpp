/*
 * Draws a frame from a flat list of draw items. Draw sorts the items into lists by surface, turns
 * the lists into instanced batches, uploads the instance rows of them all in one go, then renders
 * the shadow map, opaque meshes, sea and surf, sky and see-through meshes in that order. Geometry
 * is cached on the GPU by item key, refreshed when an item's version changes and dropped by
 * CollectUnused. The lists and batches point into the caller's items and the mesh cache, so both
 * must stay in place while Draw runs. Construction, drawing and destruction call GL and need its
 * context current.
 */
#include "desktop/GlMeshRenderer.h"

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <tuple>

#include "desktop/GlApi.h"
#include "desktop/GlShaders.h"

namespace engine {
namespace {

// Per instance: the model matrix, the tint, the texture offset and scale.
constexpr int InstanceFloats = 16 + 4 + 4;
// A mat4 attribute takes four locations, so the model matrix fills 5 to 8 and the tint follows at
// 9. Locations 0 to 4 belong to the vertex's own fields (see Upload).
constexpr GLuint ModelAttribute = 5, TintAttribute = 9, UvAttribute = 10;
// Texture units: the surface's own picture, the shadow map, the scene's depth.
constexpr int AlbedoUnit = 0, ShadowUnit = 1, DepthUnit = 2;
// OpenGL ES (WebGL 2) copies only colour from the screen: there the sea goes without the scene's
// depth and its foam at posts.
#ifdef __EMSCRIPTEN__
constexpr bool CanCopyDepth = false;
#else
constexpr bool CanCopyDepth = true;
#endif

// The margin below 1 keeps an alpha of 0.9995 among the opaque items, while 0.99 already goes to
// the sorted, blended pass.
bool SeeThrough(const GlDrawItem& item) {
    return item.tint.a < 0.999f;
}

// Items that agree here can share one instanced draw, because texture, surface and culling are set
// once from the batch's first item. Model, tint and texture offset may differ: they travel in the
// instance rows.
bool SameState(const GlDrawItem& a, const GlDrawItem& b) {
    return a.key == b.key && a.texture == b.texture && a.surface == b.surface &&
           a.cullBackFaces == b.cullBackFaces;
}

} // namespace

namespace {

// The filter's line comes before the lighting functions, so each filter number yields its own
// program source.
std::string LightingWithFilter(int filter) {
    return std::string(GlShaders::ShadowFilterLine(filter)) + GlShaders::LightingFunctions;
}

// The filter a frame's shadows take: 2 the soft edge of four filtered taps, 1 one filtered tap.
int ShadowFilterOf(const GlFrameSettings& frame) {
    // Without shadows the answer is 0, whatever stillShadowsOnly says. The result indexes
    // byFilter, so it must stay below ShadowFilters.
    return frame.shadows ? (frame.stillShadowsOnly ? 1 : 2) : 0;
}

} // namespace

// Builds a program for each filter up front, so a frame that changes its shadow settings picks
// another program instead of building one in mid-game.
GlMeshRenderer::LitPrograms::LitPrograms(const char* vertex, const char* fragment) {
    for (int filter = 0; filter < ShadowFilters; ++filter) {
        byFilter[filter] = GlProgram(vertex, LightingWithFilter(filter).c_str(), fragment);
    }
}

const GlProgram& GlMeshRenderer::LitPrograms::For(const GlFrameSettings& frame) const {
    return byFilter[ShadowFilterOf(frame)];
}

// The sky and the plain water are built with filter 0 alone, so they keep one program whatever the
// frame's shadow settings.
GlMeshRenderer::GlMeshRenderer()
    : _mesh(GlShaders::MeshVertex, GlShaders::MeshFragment),
      _water(GlShaders::MeshVertex, GlShaders::WaterFragment),
      _calmWater(GlShaders::MeshVertex, GlShaders::CalmWaterFragment),
      _surf(GlShaders::MeshVertex, GlShaders::ShoreFragment),
      _shadow(GlShaders::ShadowVertex, nullptr, GlShaders::ShadowFragment),
      _sky(GlShaders::SkyVertex, LightingWithFilter(0).c_str(), GlShaders::SkyFragment),
      _plainWater(GlShaders::MeshVertex, LightingWithFilter(0).c_str(), GlShaders::PlainWaterFragment) {
    // A core context refuses to draw without a vertex array bound, even when the draw reads no
    // attributes. The sky binds this empty one.
    glGenVertexArrays(1, &_skyVao);
    glGenBuffers(1, &_instanceBuffer);
}

GlMeshRenderer::~GlMeshRenderer() {
    for (auto& [key, mesh] : _meshes) {
        Release(mesh);
    }
    glDeleteVertexArrays(1, &_skyVao);
    glDeleteBuffers(1, &_instanceBuffer);
    // These objects are made on first use and may still be 0 here. GL ignores the name 0 when
    // deleting, so they need no check.
    glDeleteFramebuffers(1, &_shadowFbo);
    glDeleteTextures(1, &_shadowMap);
    glDeleteTextures(1, &_depthCopy);
    glDeleteFramebuffers(1, &_halfDepthFbo);
    glDeleteTextures(1, &_halfDepth);
    if (_fragmentQueries[0] != 0) {
        glDeleteQueries(2, _fragmentQueries);
    }
}

// Mesa's software renderer, which stands in for a phone's GPU in measurements, has the counter;
// WebGL has none.
#ifdef GL_FRAGMENT_SHADER_INVOCATIONS_ARB
constexpr GLenum FragmentCounter = GL_FRAGMENT_SHADER_INVOCATIONS_ARB;
#else
constexpr GLenum FragmentCounter = 0;
#endif

// Turns counting on: once the query names exist, Draw wraps its passes in them. False means there
// is no counter and Draw counts nothing. Calling it again keeps the same queries.
bool GlMeshRenderer::CountFragments() {
    if (FragmentCounter == 0 || !GlHasExtension("GL_ARB_pipeline_statistics_query")) {
        return false;
    }
    if (_fragmentQueries[0] == 0) {
        glGenQueries(2, _fragmentQueries);
    }
    return true;
}

// Query 0 covers the scene and query 1 the shadow pass. Asking for GL_QUERY_RESULT waits until the
// GPU has finished the counted work, so a call can stall the frame.
GlMeshRenderer::Fragments GlMeshRenderer::ReadFragments() {
    Fragments fragments;
    if (_fragmentQueries[0] == 0 || _frame == 0) {
        return fragments;
    }
#ifndef __EMSCRIPTEN__
    GLuint64 count = 0;
    glGetQueryObjectui64v(_fragmentQueries[0], GL_QUERY_RESULT, &count);
    fragments.scene = count;
    // After a frame without shadows, query 1 would still hold the count of an earlier frame, so it
    // is left unread.
    if (_shadowCounted) {
        glGetQueryObjectui64v(_fragmentQueries[1], GL_QUERY_RESULT, &count);
        fragments.shadow = count;
    }
#endif
    return fragments;
}

void GlMeshRenderer::Release(GpuMesh& mesh) {
    glDeleteBuffers(1, &mesh.vbo);
    glDeleteBuffers(1, &mesh.ibo);
    glDeleteVertexArrays(1, &mesh.vao);
    // Zeroed names mark the entry as not uploaded, so Upload would create fresh objects for it.
    mesh = {};
}

// Returns the cached mesh for the item's key, sending the geometry to the GPU only when the key is
// new or its version differs. Changed vertices under an unchanged version are therefore not picked
// up.
GlMeshRenderer::GpuMesh& GlMeshRenderer::Upload(const GlDrawItem& item) {
    GpuMesh& mesh = _meshes[item.key];
    // Stamped before the early return, so a mesh that is drawn without being uploaded again still
    // counts as used for CollectUnused.
    mesh.lastUsedFrame = _frame;
    if (mesh.vao != 0 && mesh.version == item.version) {
        return mesh;
    }
    if (mesh.vao == 0) {
        glGenVertexArrays(1, &mesh.vao);
        glGenBuffers(1, &mesh.vbo);
        glGenBuffers(1, &mesh.ibo);
    }
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(item.vertices->size() * sizeof(GlVertex)),
                 item.vertices->data(), GL_STATIC_DRAW);
    // The index buffer binding is recorded in the vertex array, so it must be made while that
    // array is bound. DrawBatch then needs to bind only the array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(item.indices->size() * sizeof(std::uint32_t)), item.indices->data(),
                 GL_STATIC_DRAW);
    auto attribute = [](GLuint index, int size, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(GlVertex),
                              reinterpret_cast<void*>(offset));
    };
    attribute(0, 3, offsetof(GlVertex, position));
    attribute(1, 3, offsetof(GlVertex, normal));
    attribute(2, 4, offsetof(GlVertex, color));
    attribute(3, 2, offsetof(GlVertex, uv));
    attribute(4, 1, offsetof(GlVertex, occlusion));
    // A divisor of 1 advances these attributes once per instance instead of once per vertex. Their
    // pointers are left to BindInstances, because the starting row changes with each batch.
    for (GLuint i = ModelAttribute; i <= UvAttribute; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribDivisor(i, 1);
    }
    // Unbound so that a later index buffer binding cannot replace the one recorded in this mesh.
    glBindVertexArray(0);
    mesh.indexCount = static_cast<int>(item.indices->size());
    mesh.version = item.version;
    return mesh;
}

// Fills the lists with pointers into `items`, skipping those without geometry. An ordinary mesh
// can land in two lists, as a caster and as something to draw; sea and shore items go to one list
// and cast nothing.
void GlMeshRenderer::Sort(const std::vector<GlDrawItem>& items) {
    for (auto* list : {&_opaque, &_casters, &_sea, &_shore, &_seeThrough}) {
        list->clear();
    }
    for (const GlDrawItem& item : items) {
        if (!item.vertices || !item.indices || item.indices->empty()) {
            continue;
        }
        switch (item.surface) {
        case GlSurface::Water:
        case GlSurface::PlainWater:
        case GlSurface::CalmWater:
            _sea.push_back(&item);
            break;
        case GlSurface::Shore:
            _shore.push_back(&item);
            break;
        default:
            // Casters are chosen without asking inView, because a model outside the picture can
            // still throw its shadow into it.
            if (item.castsShadow && item.surface == GlSurface::Lit && !SeeThrough(item)) {
                _casters.push_back(&item);
            }
            if (item.inView) {
                (SeeThrough(item) ? _seeThrough : _opaque).push_back(&item);
            }
        }
    }
}

// Items in a row of equal geometry and state become one batch (`merge`), each batch as near as its
// nearest item; otherwise each item is its own batch, in the order given.
void GlMeshRenderer::MakeBatches(std::vector<const GlDrawItem*>& items, std::vector<Batch>& batches,
                                 bool merge) {
    batches.clear();
    if (merge) {
        // Sorting by state first puts mergeable items side by side. With distance as the last key,
        // the first item of each run is its nearest, so its distance serves for the whole batch.
        std::sort(items.begin(), items.end(), [](const GlDrawItem* a, const GlDrawItem* b) {
            return std::tie(a->key, a->texture, a->surface, a->cullBackFaces, a->distance) <
                   std::tie(b->key, b->texture, b->surface, b->cullBackFaces, b->distance);
        });
    }
    for (const GlDrawItem* item : items) {
        // Only the last batch is compared, which suffices because the sort made equal states
        // neighbours.
        if (merge && !batches.empty() && SameState(*batches.back().first, *item)) {
            ++batches.back().instanceCount;
            continue;
        }
        // The geometry is uploaded once per batch, from its first item. The first instance row
        // stays 0 until the loop below knows it.
        batches.push_back({item, &Upload(*item), 0, 1, item->distance});
    }
    // Fill the instance rows in batch order.
    std::size_t at = 0;
    for (Batch& batch : batches) {
        // Rows of lists batched earlier are already in the array, so the batch starts after them:
        // with 240 floats present and 24 to a row, its first row is 10.
        batch.firstInstance = static_cast<int>(_instanceData.size() / InstanceFloats);
        for (int i = 0; i < batch.instanceCount; ++i) {
            // `at` runs on across batches: they cover `items` in order and without gaps, so the
            // instance counts alone tell which item comes next.
            const GlDrawItem& item = *items[at++];
            const float* model = glm::value_ptr(item.model);
            _instanceData.insert(_instanceData.end(), model, model + 16);
            _instanceData.insert(_instanceData.end(),
                                 {item.tint.r, item.tint.g, item.tint.b, item.tint.a, item.uvOffset.x,
                                  item.uvOffset.y, item.uvScale.x, item.uvScale.y});
        }
    }
}

// Sends the rows of all batches at once. The buffer at least doubles when it is too small: with
// 9600 bytes held and 101 rows (9696 bytes) needed, it grows to 19200, so a slowly growing scene
// seldom reallocates.
void GlMeshRenderer::UploadInstances() {
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    const std::size_t bytes = _instanceData.size() * sizeof(float);
    if (bytes > _instanceCapacity) {
        _instanceCapacity = std::max(bytes, _instanceCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity), nullptr, GL_STREAM_DRAW);
    }
    if (bytes > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _instanceData.data());
    }
}

// The GL versions used here have no base instance for a draw, so the attribute pointers are moved
// to the batch's first row instead. Row 10 starts at byte 960 (10 * 24 * 4), its tint at 1024 and
// its texture offset at 1040. The pointers are stored in the mesh's vertex array, so they must be
// set again for each batch.
void GlMeshRenderer::BindInstances(const Batch& batch) {
    glBindVertexArray(batch.mesh->vao);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    const std::size_t base = static_cast<std::size_t>(batch.firstInstance) * InstanceFloats * sizeof(float);
    const GLsizei stride = InstanceFloats * sizeof(float);
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(ModelAttribute + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + column * 4 * sizeof(float)));
    }
    glVertexAttribPointer(TintAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + 16 * sizeof(float)));
    glVertexAttribPointer(UvAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + 20 * sizeof(float)));
}

void GlMeshRenderer::DrawBatch(const Batch& batch) {
    BindInstances(batch);
    glDrawElementsInstanced(GL_TRIANGLES, batch.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                            batch.instanceCount);
}

void GlMeshRenderer::ApplyFaceCulling(bool cull) {
    if (cull) {
        // Outward faces turn clockwise on screen through the left-handed view.
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        glCullFace(GL_BACK);
    } else {
        // Both branches set the state, as culling otherwise carries over from the batch before.
        glDisable(GL_CULL_FACE);
    }
}

void GlMeshRenderer::SetFrameUniforms(const GlProgram& program, const GlFrameSettings& frame) {
    program.Use();
    program.Set("uViewProjection", frame.projection * frame.view);
    program.Set("uEye", frame.eye);
    program.Set("uLightDir", frame.lightDirection);
    program.Set("uLightColor", frame.lightColor);
    program.Set("uSkyAmbient", frame.skyAmbient);
    program.Set("uGroundAmbient", frame.groundAmbient);
    program.Set("uSkyZenith", frame.skyZenith);
    program.Set("uSkyHorizon", frame.skyHorizon);
    program.Set("uFogRange", glm::vec2(frame.fogStart, frame.fogEnd));
    // Samplers take the number of a texture unit, not a texture's name. The passes bind their
    // textures to these same units.
    program.Set("uShadowMap", ShadowUnit);
    program.Set("uLightMatrix", frame.shadow.viewProjection);
    program.Set("uShadowTexel", frame.shadow.texelSize);
    program.Set("uTexture", AlbedoUnit);
    program.Set("uTime", frame.time);
}

// Makes the depth texture and its framebuffer on first use, and on a change of size replaces only
// the texture's storage. It leaves framebuffer 0 bound, so the caller binds its own target
// afterwards.
void GlMeshRenderer::EnsureShadowMap(int size) {
    if (_shadowMap != 0 && _shadowSize == size) {
        return;
    }
    if (_shadowMap == 0) {
        glGenTextures(1, &_shadowMap);
        glGenFramebuffers(1, &_shadowFbo);
    }
    _shadowSize = size;
    glBindTexture(GL_TEXTURE_2D, _shadowMap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    // Linear filtering of a comparing sampler blends four depth tests: the start of the soft edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a lookup returns how far the given depth passes against the stored one,
    // from 0 to 1, instead of the depth itself.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowMap, 0);
    // The framebuffer has no colour attachment, so drawing and reading colour are switched off;
    // otherwise GL 3.3 may treat it as incomplete.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlMeshRenderer::DrawShadowMap(const GlFrameSettings& frame) {
    EnsureShadowMap(frame.shadowMapSize);
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    glViewport(0, 0, _shadowSize, _shadowSize);
    // A clear obeys the depth mask, so each pass that switches the mask off must switch it on
    // again, or the next frame's shadow map would keep old depths.
    glClear(GL_DEPTH_BUFFER_BIT);
    _shadow.Use();
    _shadow.Set("uViewProjection", frame.shadow.viewProjection);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths away from the light, more on faces steep to it, so that surfaces do
    // not speckle themselves with shadow.
    glPolygonOffset(1.5f, 2.0f);
    for (const Batch& batch : _casterBatches) {
        // Closed models cast from the faces turned away from the light: half the triangles, and the
        // lit side never meets its own depth.
        if (batch.first->cullBackFaces) {
            glEnable(GL_CULL_FACE);
            glFrontFace(GL_CW);
            glCullFace(GL_FRONT);
        } else {
            // Models drawn from both sides also cast from both sides.
            glDisable(GL_CULL_FACE);
        }
        DrawBatch(batch);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    // The scene passes that follow rely on this to get the frame's own target and viewport back.
    glBindFramebuffer(GL_FRAMEBUFFER, frame.framebuffer);
    glViewport(0, 0, frame.width, frame.height);
}

namespace {

// Whether any of the sky shows: a ray through the top of the screen reaches above the sea's far
// edge (the sea lies over a hundred metres around the eye, the eye some metres above it; beyond it
// the screen is cleared to the horizon's colour).
bool SkyMayShow(const GlFrameSettings& frame) {
    const glm::mat4 inverse = glm::inverse(frame.projection * frame.view);
    // Tries the left corner, the middle and the right corner of the screen's top edge, because a
    // tilted view may show sky at one of them alone.
    for (float x : {-1.0f, 0.0f, 1.0f}) {
        const glm::vec4 far = inverse * glm::vec4(x, 1.0f, 1.0f, 1.0f);
        const glm::vec3 direction = glm::normalize(glm::vec3(far) / far.w - frame.eye);
        // The limit lies about 8.6 degrees below level. A ray falling 10 over a distance of 100
        // has a y near -0.10 and counts as sky; one falling 20 has about -0.20 and does not.
        if (direction.y > -0.15f) {
            return true;
        }
    }
    return false;
}

} // namespace

void GlMeshRenderer::DrawSky(const GlFrameSettings& frame) {
    // Looking down on the islands, the sea fills the screen to its top: a sky drawn there would
    // cost a whole screen of fragments for none shown.
    if (!SkyMayShow(frame)) {
        return;
    }
    SetFrameUniforms(_sky, frame);
    _sky.Set("uInverseViewProjection", glm::inverse(frame.projection * frame.view));
    // A fragment at the cleared depth of 1 passes GL_LEQUAL but would fail GL_LESS. Running after
    // the opaque meshes and the sea, the sky is shaded only where they left the screen open.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    ApplyFaceCulling(false);
    glBindVertexArray(_skyVao);
    // No buffer feeds these three vertices; the vertex shader has to place them itself.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

// Serves the opaque and the see-through batches alike; the caller sets the depth mask. One program
// with one set of frame uniforms serves the whole list, and only what differs between batches is
// set in the loop.
void GlMeshRenderer::DrawMeshes(const GlFrameSettings& frame, const std::vector<Batch>& batches) {
    const GlProgram& mesh = _mesh.For(frame);
    SetFrameUniforms(mesh, frame);
    for (const Batch& batch : batches) {
        const GlDrawItem& item = *batch.first;
        ApplyFaceCulling(item.cullBackFaces);
        mesh.Set("uUnlit", item.surface == GlSurface::Unlit ? 1 : 0);
        mesh.Set("uHasTexture", item.texture != 0 ? 1 : 0);
        // Other passes leave a different unit active, so the unit is chosen before the texture is
        // bound.
        glActiveTexture(GL_TEXTURE0 + AlbedoUnit);
        glBindTexture(GL_TEXTURE_2D, item.texture);
        DrawBatch(batch);
    }
}

namespace {

// The sized format of the depth buffer drawn into, which a blit of its depth must match; GL_NONE
// when it has none or one no sized format names.
GLenum DepthFormatOf(unsigned framebuffer) {
    // The window's own framebuffer names its depth buffer differently from a framebuffer object.
    // The queries go to the read binding, so the caller must have bound `framebuffer` there.
    const GLenum attachment = framebuffer == 0 ? GL_DEPTH : GL_DEPTH_ATTACHMENT;
    GLint type = GL_NONE;
    glGetFramebufferAttachmentParameteriv(GL_READ_FRAMEBUFFER, attachment,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
    // Without an attachment the size and type queries below would raise GL errors.
    if (type == GL_NONE) {
        return GL_NONE;
    }
    GLint bits = 0, component = 0;
    glGetFramebufferAttachmentParameteriv(GL_READ_FRAMEBUFFER, attachment,
                                          GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &bits);
    glGetFramebufferAttachmentParameteriv(GL_READ_FRAMEBUFFER, attachment,
                                          GL_FRAMEBUFFER_ATTACHMENT_COMPONENT_TYPE, &component);
    if (component == GL_FLOAT) {
        return bits == 32 ? GL_DEPTH_COMPONENT32F : GL_NONE;
    }
    switch (bits) {
    case 16:
        return GL_DEPTH_COMPONENT16;
    case 24:
        return GL_DEPTH_COMPONENT24;
#ifdef GL_DEPTH_COMPONENT32
    case 32:
        return GL_DEPTH_COMPONENT32;
#endif
    default:
        return GL_NONE;
    }
}

// Even with no pixels to upload, glTexImage2D wants a pixel type that fits the internal format,
// and OpenGL ES rejects a mismatch.
GLenum PixelTypeOf(GLenum depthFormat) {
    switch (depthFormat) {
    case GL_DEPTH_COMPONENT16:
        return GL_UNSIGNED_SHORT;
    case GL_DEPTH_COMPONENT32F:
        return GL_FLOAT;
    default:
        return GL_UNSIGNED_INT;
    }
}

void MakeDepthTexture(GLenum format, int width, int height) {
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, GL_DEPTH_COMPONENT,
                 PixelTypeOf(format), nullptr);
    // Nearest filtering keeps a lookup from mixing the depths on either side of an edge into one
    // that belongs to neither.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

} // namespace

// The scene's depth at half its resolution across: a software renderer copies a depth buffer with
// a pass of its own over every pixel it writes (the screen's rows run the other way up from a
// texture's), and a quarter of the pixels is a quarter of that pass. The foam is a soft line some
// pixels wide and looks the same. False when the driver will not blit the depth.
bool GlMeshRenderer::BlitHalfSceneDepth(const GlFrameSettings& frame) {
    // Halving rounds down, so 1281 by 721 gives 640 by 360; the lower bound keeps a frame one
    // pixel wide from asking for a texture of width 0.
    const int width = std::max(1, frame.width / 2), height = std::max(1, frame.height / 2);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame.framebuffer);
    // A change of source framebuffer also remakes the texture, because its depth format may differ
    // even at the same size.
    const bool remade = _halfDepthFbo == 0 || width != _halfDepthWidth || height != _halfDepthHeight ||
                        frame.framebuffer != _halfDepthSource;
    if (remade) {
        const GLenum format = DepthFormatOf(frame.framebuffer);
        if (format == GL_NONE) {
            return false;
        }
        if (_halfDepthFbo == 0) {
            glGenFramebuffers(1, &_halfDepthFbo);
            glGenTextures(1, &_halfDepth);
        }
        _halfDepthWidth = width;
        _halfDepthHeight = height;
        _halfDepthSource = frame.framebuffer;
        glActiveTexture(GL_TEXTURE0 + DepthUnit);
        glBindTexture(GL_TEXTURE_2D, _halfDepth);
        MakeDepthTexture(format, width, height);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _halfDepthFbo);
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _halfDepth, 0);
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        // Clear what an earlier call left, so the check below hears the blit alone.
        for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
        }
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _halfDepthFbo);
    // GL allows only GL_NEAREST for a blit of depth.
    glBlitFramebuffer(0, 0, frame.width, frame.height, 0, 0, width, height, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    // A driver that finds the two depth formats unlike refuses the blit; it says so once, on the
    // first one.
    const bool refused = remade && glGetError() != GL_NO_ERROR;
    // Binds the frame's target for both reading and drawing again, after a refused blit as well,
    // so the full-size copy and the sea find it in place.
    glBindFramebuffer(GL_FRAMEBUFFER, frame.framebuffer);
    glActiveTexture(GL_TEXTURE0 + DepthUnit);
    glBindTexture(GL_TEXTURE_2D, _halfDepth);
    return !refused;
}

// Leaves the scene's depth bound on DepthUnit, at half size when the blit works and otherwise at
// full size. A refusal is remembered, so later frames go straight to the full-size copy.
void GlMeshRenderer::CopySceneDepth(const GlFrameSettings& frame) {
    if (!_halfDepthRefused) {
        if (BlitHalfSceneDepth(frame)) {
            return;
        }
        _halfDepthRefused = true;
    }
    if (_depthCopy == 0) {
        glGenTextures(1, &_depthCopy);
    }
    glActiveTexture(GL_TEXTURE0 + DepthUnit);
    glBindTexture(GL_TEXTURE_2D, _depthCopy);
    if (_depthWidth != frame.width || _depthHeight != frame.height) {
        _depthWidth = frame.width;
        _depthHeight = frame.height;
        MakeDepthTexture(GL_DEPTH_COMPONENT24, frame.width, frame.height);
    }
    // Copies from whichever framebuffer is bound for reading, into the storage already there; that
    // storage is made anew only when the frame's size changes.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, frame.width, frame.height);
}

// Must run after the opaque meshes, because the depth it copies holds only what has been drawn so
// far.
void GlMeshRenderer::DrawSea(const GlFrameSettings& frame) {
    const bool depth = CanCopyDepth && frame.sceneDepth && !_seaBatches.empty();
    if (depth) {
        // The sea tests against the depth buffer while its shader reads the scene's depth, and GL
        // leaves reading a texture that is being drawn into undefined, so it reads a copy.
        CopySceneDepth(frame);
    }
    ApplyFaceCulling(false);
    for (const Batch& batch : _seaBatches) {
        const GlDrawItem& item = *batch.first;
        const GlProgram& program = item.surface == GlSurface::Water       ? _water.For(frame)
                                   : item.surface == GlSurface::CalmWater ? _calmWater.For(frame)
                                                                          : _plainWater;
        // Set anew for each batch, because neighbouring sea items may use different programs.
        SetFrameUniforms(program, frame);
        program.Set("uHasTexture", item.texture != 0 ? 1 : 0);
        // The scroll is a uniform taken from the batch's first item, which holds because sea items
        // are never merged.
        program.Set("uScroll", item.uvOffset);
        program.Set("uSceneDepth", depth ? 1 : 0);
        program.Set("uDepth", DepthUnit);
        program.Set("uViewport", glm::vec2(frame.width, frame.height));
        program.Set("uClip", glm::vec2(frame.nearPlane, frame.farPlane));
        glActiveTexture(GL_TEXTURE0 + AlbedoUnit);
        glBindTexture(GL_TEXTURE_2D, item.texture);
        DrawBatch(batch);
    }
    if (_shoreBatches.empty()) {
        return;
    }
    // The surf lies on the sea: tested against the scene but leaving its depth alone.
    SetFrameUniforms(_surf.For(frame), frame);
    glDepthMask(GL_FALSE);
    for (const Batch& batch : _shoreBatches) {
        DrawBatch(batch);
    }
    glDepthMask(GL_TRUE);
}

// Prepares all batches before the first draw call, then runs the passes. It does not clear the
// frame's target, so the caller has to do that beforehand.
void GlMeshRenderer::Draw(const GlFrameSettings& frame, const std::vector<GlDrawItem>& items) {
    // Raised before any upload, so the meshes of this frame are stamped with its number.
    ++_frame;
    _stats = {};
    Sort(items);
    // Cleared once per frame: each MakeBatches call below appends its rows, and a clear in between
    // would break the first rows already handed out.
    _instanceData.clear();
    MakeBatches(_opaque, _opaqueBatches, true);
    // Front to back, so the depth test turns away what lies behind before it is shaded.
    std::sort(_opaqueBatches.begin(), _opaqueBatches.end(),
              [](const Batch& a, const Batch& b) { return a.distance < b.distance; });
    if (frame.shadows) {
        MakeBatches(_casters, _casterBatches, true);
    } else {
        _casterBatches.clear();
    }
    MakeBatches(_sea, _seaBatches, false);
    MakeBatches(_shore, _shoreBatches, true);
    // Blending depends on order, so the farthest comes first. The batches are then made without
    // merging, which would sort them by state and lose this order.
    std::sort(_seeThrough.begin(), _seeThrough.end(),
              [](const GlDrawItem* a, const GlDrawItem* b) { return a->distance > b->distance; });
    MakeBatches(_seeThrough, _seeThroughBatches, false);
    // Has to follow the last MakeBatches call and precede the first draw, as the passes all read
    // this one buffer.
    UploadInstances();

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    const bool counting = FragmentCounter != 0 && _fragmentQueries[0] != 0;
    _shadowCounted = counting && frame.shadows;
    if (frame.shadows) {
        if (counting) {
            // Only one query of a kind can be active at a time, so the shadow query ends before
            // the scene's begins.
            glBeginQuery(FragmentCounter, _fragmentQueries[1]);
        }
        DrawShadowMap(frame);
        if (counting) {
            glEndQuery(FragmentCounter);
        }
        ++_stats.shadowPasses;
        for (const Batch& batch : _casterBatches) {
            // Counts models, not draw calls: batches of 4, 1 and 7 instances give 12 casters.
            _stats.shadowCasters += batch.instanceCount;
        }
    }
    glActiveTexture(GL_TEXTURE0 + ShadowUnit);
    glBindTexture(GL_TEXTURE_2D, frame.shadows ? _shadowMap : 0);
    if (counting) {
        glBeginQuery(FragmentCounter, _fragmentQueries[0]);
    }
    DrawMeshes(frame, _opaqueBatches);
    DrawSea(frame);
    DrawSky(frame);
    // See-through meshes test against the scene but leave its depth alone.
    glDepthMask(GL_FALSE);
    DrawMeshes(frame, _seeThroughBatches);
    glDepthMask(GL_TRUE);
    if (counting) {
        glEndQuery(FragmentCounter);
    }

    // Hands GL back with no program or vertex array bound, unit 0 active, and culling and depth
    // test off. Blending stays on.
    glBindVertexArray(0);
    glUseProgram(0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

// Frees geometry not drawn for more than 300 frames: a mesh last used in frame 100 goes at a call
// in frame 401. Call it between draws, as batches point at the cached meshes until the next Draw
// rebuilds them.
void GlMeshRenderer::CollectUnused() {
    for (auto it = _meshes.begin(); it != _meshes.end();) {
        if (_frame - it->second.lastUsedFrame > 300) {
            Release(it->second);
            // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
            it = _meshes.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
