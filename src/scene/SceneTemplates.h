#pragma once

#include <pugixml.hpp>

#include "engine/scene/GameObject.h"
#include "scene/SceneEntryFactory.h"

// The templates of what the game makes at run time (drop, tutorial arrows and paths, the avatar),
// built from the document's <Templates> as objects kept outside the scene.
namespace SceneTemplates {

SceneEntryFactory::Prototypes BuildEntryTemplates(engine::World& world, const pugi::xml_node& templates);
const engine::GameObject& BuildAvatarTemplate(engine::World& world, const pugi::xml_node& avatar);

} // namespace SceneTemplates
