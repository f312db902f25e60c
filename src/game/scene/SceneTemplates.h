#pragma once

#include <pugixml.hpp>

#include "engine/scene/GameObject.h"
#include "scene/SceneEntryFactory.h"
#include "scene/SceneLooks.h"

// The templates of what the game makes at run time (drop, tutorial arrows and paths, the avatar),
// built from the document's <Templates> as objects kept outside the scene.
namespace SceneTemplates {

SceneEntryFactory::Prototypes BuildEntryTemplates(engine::World& world, const pugi::xml_node& templates,
                                                  const SceneLooks::Settings& looks);
// The avatar: a body of <Part>s when the element has them, among them "Log0", "Log1", … on the
// back and one part per axe ("WoodAxe", "GoldenAxe", "LongAxe"); plain shapes otherwise.
const engine::GameObject& BuildAvatarTemplate(engine::World& world, const pugi::xml_node& avatar,
                                              const SceneLooks::Settings& looks);

} // namespace SceneTemplates
