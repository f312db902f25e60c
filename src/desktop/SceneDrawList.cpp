#include "desktop/SceneDrawList.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Camera.h"
#include "engine/render/DrawItemCache.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShadowFrustum.h"
#include "engine/render/ViewFrustum.h"
#include "engine/render/VoxelModel.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

glm::vec3 ToGlm(Vec3 v) {
    return {v.x, v.y, v.z};
}

GlSurface SurfaceOf(const Material& material) {
    const std::string& shader = material.shaderName;
    if (shader == Shaders::Unlit) {
        return GlSurface::Unlit;
    }
    if (shader == Shaders::Water) {
        return GlSurface::Water;
    }
    if (shader == Shaders::PlainWater) {
        return GlSurface::PlainWater;
    }
    if (shader == Shaders::CalmWater) {
        return GlSurface::CalmWater;
    }
    return shader == Shaders::Shore ? GlSurface::Shore : GlSurface::Lit;
}

bool IsSea(GlSurface surface) {
    return surface == GlSurface::Water || surface == GlSurface::PlainWater || surface == GlSurface::CalmWater;
}

// Nothing lies lower than this under the sea, and no model stands taller than this above the
// ground: together they bound what can be seen or throw a shadow into view.
constexpr float GroundLevel = -2.5f;
constexpr float Tallest = 7.0f;
// Shadows are drawn this far from the eye; beyond, the haze has begun and the map's texels stay small.
constexpr float ShadowDistance = 34.0f;
// Shadows fall no lower than the sea.
constexpr float SeaFloorOfShadows = -0.6f;
// The shadow map's texels across: the light's own shadows, and the coarser ones of what stands
// still alone.
constexpr int ShadowMapSize = 1024;
constexpr int StillShadowMapSize = 512;
// What has not moved for this many frames stands still (a tree that has fallen, a built stall).
constexpr long StillFrames = 15;

// Whether the shadow of a sphere, thrown along the light down to the sea, may fall into the view:
// the sphere swept that far is held in one sphere around the sweep.
bool ShadowMayShow(glm::vec3 centre, float radius, glm::vec3 lightDirection, const ViewFrustum& view) {
    const glm::vec3 d = glm::normalize(lightDirection);
    // How far the top of the sphere has to fall to reach the sea: centre at 3 with radius 1 gives
    // 4.6. Below the sea it is zero, which leaves the plain sphere test.
    const float drop = std::max(centre.y + radius - SeaFloorOfShadows, 0.0f);
    // The floor of 0.2 limits the sweep to five times the drop, and avoids a division by zero when
    // the light is level.
    const glm::vec3 sweep = d * (drop / std::max(-d.y, 0.2f));
    return view.MayShow(centre + sweep * 0.5f, radius + glm::length(sweep) * 0.5f);
}

} // namespace

// Returns the kept conversion of a mesh, redone when needed. Items hold pointers into the result,
// which works because an unordered_map does not move its elements when others are added.
SceneDrawList::Converted& SceneDrawList::Convert(const std::shared_ptr<const Mesh>& source) {
    const Mesh& mesh = *source;
    Converted& c = _converted[&mesh];
    // The same address can hold another mesh once the first one is gone.
    const bool sameMesh = c.source.lock() == source;
    // Version 0 marks a fresh entry. Changes are noticed by the vertex and index counts alone, so
    // values edited in place under equal counts keep the earlier conversion.
    if (c.version != 0 && sameMesh && c.sourceVertices == mesh.vertices.size() &&
        c.sourceIndices == mesh.indices.size()) {
        return c;
    }
    c.source = source;
    c.vertices.resize(mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        GlVertex& v = c.vertices[i];
        Vec3 p = mesh.vertices[i];
        // Attribute arrays may be shorter than the positions or empty; the gaps get values that
        // leave the look neutral.
        Vec3 n = i < mesh.normals.size() ? mesh.normals[i] : Vec3::Up();
        Color col = i < mesh.colors.size() ? mesh.colors[i] : Color::White();
        Vec2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vec2{};
        float occlusion = i < mesh.occlusion.size() ? mesh.occlusion[i] : 1.0f;
        v = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {col.r, col.g, col.b, col.a}, {uv.x, uv.y}, occlusion};
    }
    c.indices = mesh.indices;
    Vec3 min, max;
    mesh.Bounds(min, max);
    // A sphere around the bounding box: corners (0,0,0) and (2,2,1) give centre (1,1,0.5) and
    // radius 1.5.
    c.boundsCentre = ToGlm((min + max) * 0.5f);
    c.boundsRadius = (max - min).Magnitude() * 0.5f;
    c.sourceVertices = mesh.vertices.size();
    c.sourceIndices = mesh.indices.size();
    // Counts on even when another mesh takes over the address, so one key with one version never
    // stands for two geometries.
    ++c.version;
    return c;
}

bool SceneDrawList::Describe(DrawItemCache& cache, int index, GlDrawItem& item) {
    CachedDrawItem& cached = cache.Item(index);
    std::shared_ptr<const Mesh> mesh;
    if (auto* model = dynamic_cast<VoxelModel*>(cached.source)) {
        if (!_resolveModel || !(mesh = _resolveModel(model->File()))) {
            return false;
        }
        item.tint = {model->Tint.r, model->Tint.g, model->Tint.b, model->Tint.a};
        item.cullBackFaces = true;
    } else if (auto* renderer = dynamic_cast<MeshRenderer*>(cached.source)) {
        auto* filter = renderer->GetGameObject().GetComponent<MeshFilter>();
        if (!filter || !(mesh = filter->SharedMesh())) {
            return false;
        }
        item.cullBackFaces = mesh->closed;
        if (Material* material = renderer->SharedMaterial()) {
            item.tint = {material->color.r, material->color.g, material->color.b, material->color.a};
            item.surface = SurfaceOf(*material);
            if (_resolveTexture && !material->mainTexture.empty()) {
                item.texture = _resolveTexture(material->mainTexture);
                item.uvOffset = {material->mainTextureOffset.x, material->mainTextureOffset.y};
                item.uvScale = {material->mainTextureScale.x, material->mainTextureScale.y};
            }
        }
    } else {
        return false;
    }
    Converted& c = Convert(mesh);
    item.key = mesh.get();
    item.version = c.version;
    item.vertices = &c.vertices;
    item.indices = &c.indices;
    if (!cached.hasBounds || cached.localCentre != c.boundsCentre || cached.localRadius != c.boundsRadius) {
        cache.SetBounds(index, c.boundsCentre, c.boundsRadius);
    }
    return true;
}

// Sets where the item stands, whether it is seen and whether it casts a shadow. A null `light`
// means no shadows this frame.
void SceneDrawList::Place(const CachedDrawItem& cached, GlDrawItem& item, const GlFrameSettings& frame,
                          const ViewFrustum& view, const ViewFrustum* light) {
    item.model = cached.model;
    if (IsSea(item.surface)) {
        // The sea has no end: it moves along under the camera in whole metres, and its waves are
        // drawn from world positions, so nothing slides.
        item.model[3].x = std::floor(frame.eye.x);
        // Floor also steps evenly below zero: 12.7 becomes 12 and -3.2 becomes -4.
        item.model[3].z = std::floor(frame.eye.z);
        item.inView = true;
        item.distance = 0.0f;
        _seaLevel = item.model[3].y;
        _seaShown = true;
        return;
    }
    item.inView = view.MayShow(cached.centre, cached.radius);
    // A caster must be lit, lie in the light's frustum and throw its shadow towards the view;
    // being seen itself is not required.
    item.castsShadow = light && item.surface == GlSurface::Lit &&
                       light->MayShow(cached.centre, cached.radius) &&
                       ShadowMayShow(cached.centre, cached.radius, frame.lightDirection, view);
    item.distance = glm::length(cached.centre - frame.eye);
}

// Runs after all candidates are placed, because a shore may come before the sea in the list.
void SceneDrawList::LaySurfOnSea() {
    for (auto it = _items.begin(); it != _items.end();) {
        if (it->surface != GlSurface::Shore) {
            ++it;
        } else if (!_seaShown) {
            it = _items.erase(it);
        } else {
            // A hair above the sea, so the two never fight over a pixel.
            it->model[3].y = _seaLevel + 0.02f;
            ++it;
        }
    }
}

void SceneDrawList::LookThrough(Camera& camera, DrawItemCache& cache, int width, int height,
                                GlFrameSettings& frame) {
    camera.PixelWidth = width;
    camera.PixelHeight = height;
    frame.width = width;
    frame.height = height;
    const Transform& eye = camera.GetTransform();
    frame.eye = ToGlm(eye.Position());
    // The scene is left-handed (x right, y up, z forward), as its editor data is.
    frame.view = glm::lookAtLH(frame.eye, frame.eye + ToGlm(eye.Forward()), ToGlm(eye.Up()));
    frame.nearPlane = camera.NearClipPlane;
    frame.farPlane = camera.FarClipPlane;
    frame.projection = glm::perspectiveLH_NO(glm::radians(camera.EffectiveFieldOfView()), camera.Aspect(),
                                             frame.nearPlane, frame.farPlane);
    frame.sceneDepth = camera.DepthMode == DepthTextureMode::Depth;
    frame.shadows = false;
    frame.stillShadowsOnly = false;
    for (Light* light : cache.Lights()) {
        if (light->Type != LightType::Directional) {
            continue;
        }
        frame.lightDirection = ToGlm(light->GetTransform().Forward());
        Color c = light->LightColor;
        frame.lightColor = glm::vec3(c.r, c.g, c.b) * light->Intensity;
        frame.shadows = light->Shadows != LightShadows::None || light->StillShadows;
        frame.stillShadowsOnly = light->Shadows == LightShadows::None && light->StillShadows;
        break;
    }
    frame.shadowMapSize = frame.stillShadowsOnly ? StillShadowMapSize : ShadowMapSize;
    if (frame.shadows) {
        ShadowFit fit;
        fit.cameraView = frame.view;
        fit.verticalFieldOfViewDegrees = camera.EffectiveFieldOfView();
        fit.aspect = camera.Aspect();
        fit.shadowDistance = ShadowDistance;
        fit.lightDirection = frame.lightDirection;
        fit.mapSize = frame.shadowMapSize;
        frame.shadow = FitShadowFrustum(fit);
    }
}

bool SceneDrawList::StandsStill(int index, const CachedDrawItem& cached) {
    const auto at = static_cast<std::size_t>(index);
    if (_motion.size() <= at) {
        _motion.resize(at + 1);
    }
    Motion& motion = _motion[at];
    if (motion.source != cached.source || motion.model != cached.model) {
        motion = {cached.source, cached.model, _frame};
    }
    return _frame - motion.stillSince >= StillFrames;
}

bool SceneDrawList::Gather(World& world, int width, int height, GlFrameSettings& frame) {
    _items.clear();
    ++_frame;
    DrawItemCache* cache = world.DrawItems();
    Camera* camera = cache ? cache->MainCamera() : nullptr;
    if (!camera) {
        return false;
    }
    LookThrough(*camera, *cache, width, height, frame);
    frame.time = world.Time().time;
    cache->Refresh();

    glm::vec2 min, max;
    ViewFootprint(frame.view, camera->EffectiveFieldOfView(), camera->Aspect(), frame.fogEnd, GroundLevel,
                  min, max);
    std::optional<ViewFrustum> light;
    if (frame.shadows) {
        // What stands beside the view can throw its shadow into it.
        const glm::vec3 d = glm::normalize(frame.lightDirection);
        const float reach = Tallest * std::sqrt(d.x * d.x + d.z * d.z) / std::max(-d.y, 0.2f);
        min -= glm::vec2(reach);
        max += glm::vec2(reach);
        light.emplace(frame.shadow.viewProjection);
    }
    _candidates.clear();
    cache->Query(min, max, _candidates);
    const ViewFrustum view(frame.projection * frame.view);
    _seaShown = false;
    for (int index : _candidates) {
        GlDrawItem item;
        if (!Describe(*cache, index, item)) {
            continue;
        }
        Place(cache->Item(index), item, frame, view, light ? &*light : nullptr);
        if (item.castsShadow && frame.stillShadowsOnly && !StandsStill(index, cache->Item(index))) {
            item.castsShadow = false;
        }
        if (item.inView || item.castsShadow) {
            _items.push_back(item);
        }
    }
    LaySurfOnSea();
    return true;
}

} // namespace engine
