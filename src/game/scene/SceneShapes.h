#pragma once

#include <memory>
#include <string>

#include "core/Vec.h"
#include "engine/render/Color.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"

// Small builders for the shapes the scene document describes. Each makes a child object of
// `parent` and returns it.
namespace SceneShapes {

// The walkable floor: its top is at this height and it is this thick, so the avatar's floor test
// (one unit below the cell it stands in) finds it whether the avatar stands exactly on it or a
// hair above.
inline constexpr float FloorTop = 0.0f;
inline constexpr float FloorThickness = 2.0f;

struct BlockSettings {
    // The block's lowest corner relative to the parent, and its extent in unit cubes.
    Vec3 at{};
    Vec3 size{1, 1, 1};
    // Cubes are whole units; a thin plank or a low wall is a block scaled down.
    Vec3 scale{1, 1, 1};
    int tileX = 0;
    int tileY = 0;
    std::string atlas;
    bool collider = false;
    // False for a block that only collides (a floor under a model that shows the ground).
    bool visible = true;
};
// A voxel block, with a box collider filling it when asked.
engine::GameObject& AddBlock(engine::GameObject& parent, const std::string& name,
                             const BlockSettings& settings);

// A floor tile area in world x-z (`centre`, `size`), FloorThickness deep below FloorTop, with a
// collider: what the avatar can walk on. An invisible floor only collides; one without a collider
// only shows (the ground of an island not yet open). Its surf starts `surfOutset` metres beyond its
// edge (where a beach around it meets the sea).
engine::GameObject& AddFloor(engine::GameObject& parent, const std::string& name, Vec2 centre, Vec2 size,
                             int tileX, int tileY, const std::string& atlas, bool visible = true,
                             float surfOutset = 0.0f, bool collider = true);

// How far the surf reaches out from a floor's edge over the sea.
inline constexpr float ShoreBand = 1.1f;
// The surf around a floor of `size` (x-z), centred on `centre` relative to `parent`, from
// `outset` metres beyond its edge.
engine::GameObject& AddShore(engine::GameObject& parent, Vec2 centre, Vec2 size, float outset = 0.0f);

// A plain mesh with one coloured material, at `localPosition`.
engine::GameObject& AddMesh(engine::GameObject& parent, const std::string& name, engine::Mesh mesh,
                            engine::Color color, Vec3 localPosition = {});
// The same with a mesh built when it is first drawn.
engine::GameObject& AddMesh(engine::GameObject& parent, const std::string& name,
                            std::shared_ptr<engine::DeferredMesh> mesh, engine::Color color,
                            Vec3 localPosition = {});

// A world-space label.
engine::GameObject& AddLabel(engine::GameObject& parent, const std::string& name, const std::string& text,
                             float size, Vec3 localPosition = {});

} // namespace SceneShapes
