#pragma once

#include <string_view>

// The scene's tag texts. Each value equals its name: the engine tag of a scene object, the `Tag` of
// an entry and the key of a pool all use these.
namespace GameTags {
inline constexpr std::string_view Factories = "Factories";
inline constexpr std::string_view SceneEntriesGroup = "SceneEntriesGroup";
inline constexpr std::string_view Island = "Island";
inline constexpr std::string_view Tree = "Tree";
inline constexpr std::string_view Chest = "Chest";
inline constexpr std::string_view Water = "Water";
inline constexpr std::string_view Light = "Light";
inline constexpr std::string_view DropWood = "DropWood";
inline constexpr std::string_view DropWoodPack = "DropWoodPack";
inline constexpr std::string_view DropCoin = "DropCoin";
inline constexpr std::string_view DropChest = "DropChest";
inline constexpr std::string_view DropGoldenAxe = "DropGoldenAxe";
inline constexpr std::string_view DropLongAxe = "DropLongAxe";
inline constexpr std::string_view Building = "Building";
inline constexpr std::string_view Resource = "Resource";
inline constexpr std::string_view ProgressIndicator = "ProgressIndicator";
inline constexpr std::string_view ResourceIndicator = "ResourceIndicator";
inline constexpr std::string_view TutorialArrow = "TutorialArrow";
inline constexpr std::string_view TutorialPath = "TutorialPath";
inline constexpr std::string_view Player = "Player";
} // namespace GameTags
