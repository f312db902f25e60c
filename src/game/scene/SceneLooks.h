#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "core/Vec.h"
#include "engine/scene/GameObject.h"

// The parts a look is made of in the scene document, and the named looks that entries share.
//
// - <Model file at rotation scale/>: a voxel model from the content folder, standing on its
//   footprint's centre at "at"; "rotation" is a turn about the vertical axis or three angles,
//   "scale" one factor or three on top of the document's voxel size.
// - <Part name at rotation scale>…</Part>: a node of its own holding more parts, so that a
//   model can turn about a joint (an arm about its shoulder) and the game can find it by name.
// - <Block …/> and <Floor …/>: the voxel blocks and walkable floors (see SceneShapes).
namespace SceneLooks {

struct Settings {
    std::string atlas;
    // Metres per voxel of every model.
    float voxelSize = 1.0f / 16.0f;
};

// Adds one part element under `parent`; throws GameError for an element that is no part.
void AddPart(engine::GameObject& parent, const pugi::xml_node& part, const Settings& settings);
// Adds every child element of `node` as a part.
void AddParts(engine::GameObject& parent, const pugi::xml_node& node, const Settings& settings);
// Whether `node` holds any part.
bool HasParts(const pugi::xml_node& node);

// The document's named looks (<Look name="…"> under <Looks>), read once: a big world's entries
// would otherwise walk them all, one entry at a time.
class LookIndex {
public:
    explicit LookIndex(const pugi::xml_node& scene);
    // The first look that `entry`'s "look" attribute names; an empty node when the entry names
    // none. Throws GameError for a name that has no look.
    pugi::xml_node Find(const pugi::xml_node& entry) const;

private:
    struct Named {
        std::string_view name;
        std::size_t order;
        pugi::xml_node look;
    };
    std::vector<Named> _byName;
};

// A rotation attribute: one number turns about the vertical axis, three are Euler angles.
Vec3 EulerAngles(const pugi::xml_node& node, const char* name, Vec3 fallback = {});

// The first object called `name` in `root`'s subtree (`root` included), or nullptr.
engine::GameObject* FindInSubtree(engine::GameObject& root, std::string_view name);

} // namespace SceneLooks
