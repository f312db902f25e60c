/*
 * Builds child objects out of voxel blocks, plain meshes and text. AddFloor turns an area given in
 * world coordinates into settings for AddBlock, then rings the result with AddShore, which is an
 * AddMesh with its shader swapped. Both AddMesh overloads end in one template that gives the
 * object a material of its own. Positions are local to the parent, except the floor's centre,
 * which AddFloor converts.
 */
#include "scene/SceneShapes.h"

#include <memory>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/World.h"
#include "scene/VoxelShapeRenderer.h"

namespace SceneShapes {

engine::GameObject& AddBlock(engine::GameObject& parent, const std::string& name,
                             const BlockSettings& settings) {
    engine::GameObject& block = parent.GetWorld().CreateObject(name, &parent);
    block.GetTransform().SetLocalPosition(settings.at);
    block.GetTransform().SetLocalScale(settings.scale);
    // Mesh and collider are independent: with both flags off, the result is a bare object at the
    // given place and scale.
    if (settings.visible) {
        auto& filter = block.AddComponent<engine::MeshFilter>();
        auto& renderer = block.AddComponent<engine::MeshRenderer>();
        block.AddComponent<VoxelShapeRenderer>().Configure(
            {&filter, &renderer, settings.size, settings.tileX, settings.tileY,
             VoxelShapeRenderer::DefaultAtlasScale, settings.atlas});
    }
    if (settings.collider) {
        // The block's origin is its lowest corner, so the collider's centre lies half the size
        // away from it. A size of {4, 2, 6} gives the centre {2, 1, 3}.
        block.AddComponent<engine::BoxCollider>(settings.size * 0.5f, settings.size);
    }
    return block;
}

engine::GameObject& AddFloor(engine::GameObject& parent, const std::string& name, Vec2 centre, Vec2 size,
                             int tileX, int tileY, const std::string& atlas, bool visible, float surfOutset,
                             bool collider) {
    // The centre's y is the world's z. A centre of {10, 4} with size {6, 2} gives the corner {7,
    // -2, 3}, and the top comes out at FloorTop.
    const Vec3 worldCorner{centre.x - size.x * 0.5f, FloorTop - FloorThickness, centre.y - size.y * 0.5f};
    BlockSettings settings;
    // Only the parent's position is taken off, so the floor lands on the world corner as long as
    // the parent is neither rotated nor scaled.
    settings.at = worldCorner - parent.GetTransform().Position();
    settings.size = {size.x, FloorThickness, size.y};
    settings.tileX = tileX;
    settings.tileY = tileY;
    settings.atlas = atlas;
    settings.collider = collider;
    settings.visible = visible;
    engine::GameObject& floor = AddBlock(parent, name, settings);
    // The shore is a child of the floor, whose origin is a corner, so the middle is half the size
    // and not `centre`.
    AddShore(floor, {size.x * 0.5f, size.y * 0.5f}, size, surfOutset);
    return floor;
}

// The outset widens the ring on both sides and deepens its band by half as much: size {6, 2} with
// outset 2 gives a 10 by 6 ring with a band of 2.1. The height FloorThickness lifts it from the
// floor's bottom corner to its top.
engine::GameObject& AddShore(engine::GameObject& parent, Vec2 centre, Vec2 size, float outset) {
    // Out past a beach the surf reaches a little further, as it runs up a shallow slope.
    engine::GameObject& shore =
        AddMesh(parent, "Shore",
                engine::MeshPrimitives::ShoreRing(size.x + 2.0f * outset, size.y + 2.0f * outset,
                                                  ShoreBand + outset * 0.5f),
                {0.93f, 0.98f, 1.0f, 0.85f}, {centre.x, FloorThickness, centre.y});
    // The material was made for this object alone in AddMeshObject, so changing its shader leaves
    // other meshes untouched.
    shore.GetComponent<engine::MeshRenderer>()->SharedMaterial()->shaderName = engine::Shaders::Shore;
    return shore;
}

namespace {

// MeshHolder is a shared pointer to either a ready mesh or a deferred one; MeshFilter is
// constructed from whichever it gets.
template <typename MeshHolder>
engine::GameObject& AddMeshObject(engine::GameObject& parent, const std::string& name, MeshHolder mesh,
                                  engine::Color color, Vec3 localPosition) {
    engine::GameObject& object = parent.GetWorld().CreateObject(name, &parent);
    object.GetTransform().SetLocalPosition(localPosition);
    object.AddComponent<engine::MeshFilter>(std::move(mesh));
    auto material = std::make_shared<engine::Material>();
    material->color = color;
    object.AddComponent<engine::MeshRenderer>(std::move(material));
    return object;
}

} // namespace

engine::GameObject& AddMesh(engine::GameObject& parent, const std::string& name, engine::Mesh mesh,
                            engine::Color color, Vec3 localPosition) {
    return AddMeshObject(parent, name, std::make_shared<engine::Mesh>(std::move(mesh)), color, localPosition);
}

engine::GameObject& AddMesh(engine::GameObject& parent, const std::string& name,
                            std::shared_ptr<engine::DeferredMesh> mesh, engine::Color color,
                            Vec3 localPosition) {
    return AddMeshObject(parent, name, std::move(mesh), color, localPosition);
}

engine::GameObject& AddLabel(engine::GameObject& parent, const std::string& name, const std::string& text,
                             float size, Vec3 localPosition) {
    engine::GameObject& object = parent.GetWorld().CreateObject(name, &parent);
    object.GetTransform().SetLocalPosition(localPosition);
    object.AddComponent<engine::WorldText>(text).Size = size;
    return object;
}

} // namespace SceneShapes
