#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "core/Vec.h"
#include "engine/render/Color.h"

// Reading the scene document: the document itself and the typed attributes of its elements. A
// value that does not read is an error naming the element, the attribute and the text, so a level
// designer finds the typo at once.
namespace SceneDocument {

inline constexpr const char* FileName = "Scene.xml";

// Throws GameError when the file is missing or is not well-formed XML.
pugi::xml_document Load(const std::filesystem::path& path);

int Int(const pugi::xml_node& node, const char* name, int fallback);
// A required integer (a kind, an id).
int RequiredInt(const pugi::xml_node& node, const char* name);
float Float(const pugi::xml_node& node, const char* name, float fallback);
bool Bool(const pugi::xml_node& node, const char* name, bool fallback);
Vec2 Vector2(const pugi::xml_node& node, const char* name, Vec2 fallback);
Vec3 Vector3(const pugi::xml_node& node, const char* name, Vec3 fallback);
engine::Color Colour(const pugi::xml_node& node, const char* name, engine::Color fallback);
std::string Text(const pugi::xml_node& node, const char* name, std::string_view fallback);

} // namespace SceneDocument
