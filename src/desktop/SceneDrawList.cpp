#include "desktop/SceneDrawList.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/VoxelModel.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

glm::vec3 ToGlm(Vec3 v) {
    return {v.x, v.y, v.z};
}

glm::mat4 WorldMatrix(const Transform& t) {
    Quat r = t.Rotation();
    glm::mat4 m = glm::translate(glm::mat4(1.0f), ToGlm(t.Position()));
    m *= glm::mat4_cast(glm::quat(r.w, r.x, r.y, r.z));
    return glm::scale(m, ToGlm(t.LossyScale()));
}

} // namespace

SceneDrawList::Converted& SceneDrawList::Convert(const Mesh& mesh) {
    Converted& c = _converted[&mesh];
    if (c.version != 0 && c.sourceVertices == mesh.vertices.size() &&
        c.sourceIndices == mesh.indices.size()) {
        return c;
    }
    c.vertices.resize(mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        GlVertex& v = c.vertices[i];
        Vec3 p = mesh.vertices[i];
        Vec3 n = i < mesh.normals.size() ? mesh.normals[i] : Vec3::Up();
        Color col = i < mesh.colors.size() ? mesh.colors[i] : Color::White();
        Vec2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vec2{};
        float occlusion = i < mesh.occlusion.size() ? mesh.occlusion[i] : 1.0f;
        v = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {col.r, col.g, col.b, col.a}, {uv.x, uv.y}, occlusion};
    }
    c.indices = mesh.indices;
    Vec3 min, max;
    mesh.Bounds(min, max);
    c.boundsCentre = ToGlm((min + max) * 0.5f);
    c.boundsRadius = (max - min).Magnitude() * 0.5f;
    c.sourceVertices = mesh.vertices.size();
    c.sourceIndices = mesh.indices.size();
    ++c.version;
    return c;
}

void SceneDrawList::AddMeshItem(const GameObject& object) {
    auto* filter = object.GetComponent<MeshFilter>();
    auto* renderer = object.GetComponent<MeshRenderer>();
    if (!filter || !renderer || !renderer->Enabled() || !filter->SharedMesh()) {
        return;
    }
    const Mesh& mesh = *filter->SharedMesh();
    Converted& c = Convert(mesh);
    GlDrawItem item;
    item.key = &mesh;
    item.version = c.version;
    item.vertices = &c.vertices;
    item.indices = &c.indices;
    item.boundsCentre = c.boundsCentre;
    item.boundsRadius = c.boundsRadius;
    item.model = WorldMatrix(object.GetTransform());
    if (Material* material = renderer->SharedMaterial()) {
        item.tint = {material->color.r, material->color.g, material->color.b, material->color.a};
        item.unlit = material->shaderName == "Unlit";
        if (_resolveTexture && !material->mainTexture.empty()) {
            item.texture = _resolveTexture(material->mainTexture);
            item.uvOffset = {material->mainTextureOffset.x, material->mainTextureOffset.y};
            item.uvScale = {material->mainTextureScale.x, material->mainTextureScale.y};
        }
    }
    _items.push_back(item);
}

void SceneDrawList::AddModelItem(const GameObject& object) {
    auto* model = object.GetComponent<VoxelModel>();
    if (!model || !model->Enabled() || !_resolveModel) {
        return;
    }
    std::shared_ptr<const Mesh> mesh = _resolveModel(model->File());
    if (!mesh) {
        return;
    }
    Converted& c = Convert(*mesh);
    GlDrawItem item;
    item.key = mesh.get();
    item.version = c.version;
    item.vertices = &c.vertices;
    item.indices = &c.indices;
    item.boundsCentre = c.boundsCentre;
    item.boundsRadius = c.boundsRadius;
    item.model = WorldMatrix(object.GetTransform());
    item.tint = {model->Tint.r, model->Tint.g, model->Tint.b, model->Tint.a};
    item.cullBackFaces = true;
    _items.push_back(item);
}

void SceneDrawList::Visit(const GameObject& object) {
    if (!object.ActiveSelf()) {
        return;
    }
    AddMeshItem(object);
    AddModelItem(object);
    for (const auto& child : object.Children()) {
        Visit(*child);
    }
}

bool SceneDrawList::Gather(World& world, int width, int height, GlFrameSettings& frame) {
    _items.clear();
    Camera* camera = Camera::Main(world);
    if (!camera) {
        return false;
    }
    camera->PixelWidth = width;
    camera->PixelHeight = height;
    const Transform& eye = camera->GetTransform();
    glm::vec3 position = ToGlm(eye.Position());
    // The scene is left-handed (x right, y up, z forward), as its editor data is.
    frame.view = glm::lookAtLH(position, position + ToGlm(eye.Forward()), ToGlm(eye.Up()));
    frame.projection = glm::perspectiveLH_NO(glm::radians(camera->FieldOfView), camera->Aspect(),
                                             camera->NearClipPlane, camera->FarClipPlane);
    frame.clearColor = {camera->ClearColor.r, camera->ClearColor.g, camera->ClearColor.b};
    if (Light* light = world.FindObjectOfType<Light>()) {
        frame.lightDirection = ToGlm(light->GetTransform().Forward());
        Color c = light->LightColor;
        frame.lightColor = glm::vec3(c.r, c.g, c.b) * light->Intensity;
    }
    for (const auto& root : world.Roots()) {
        Visit(*root);
    }
    return true;
}

} // namespace engine
