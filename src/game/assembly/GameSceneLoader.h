#pragma once

#include <filesystem>

#include <pugixml.hpp>

#include "loop/SceneNavigator.h"

namespace engine {
class World;
}

// The game scene is content: the scene document (content/Scene.xml) says where the islands,
// buildings, trees and chests are, how they look, and what the templates of drop, arrows and the
// avatar are. These build the scene from it.
namespace GameSceneLoader {

inline constexpr const char* GameSceneName = SceneNavigator::GameSceneName;
inline constexpr const char* LoadingSceneName = SceneNavigator::LoadingSceneName;

// The document shipped in the content directory of the world's platform.
std::filesystem::path DefaultDocumentPath(engine::World& world);

// Builds the whole game scene, the game context last, into `world`. Throws GameError naming what
// in the document is wrong.
void BuildGameScene(engine::World& world, const pugi::xml_node& scene);

// Registers "Game" (read from `documentPath` each time it loads) and "Loading".
void RegisterScenes(engine::World& world, std::filesystem::path documentPath);
// The same with the shipped document.
void RegisterScenes(engine::World& world);

} // namespace GameSceneLoader
