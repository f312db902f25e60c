/*
 * Gives the ids that GameSounds passes to AudioManager, where they must equal a clip's name
 * exactly or nothing is played. They view string literals, which last for the whole program, so
 * GameSounds can keep the views in its once-a-frame table without copying.
 */
#pragma once

#include <string_view>

// The names of the game's clips, as content/Scene.xml lists them.
namespace GameSoundIds {
inline constexpr std::string_view AxeHit = "axe_hit";
inline constexpr std::string_view TreeEmptied = "tree_emptied";
inline constexpr std::string_view WoodPickup = "wood_pickup";
inline constexpr std::string_view Coin = "coin";
inline constexpr std::string_view InstallmentPaid = "installment_paid";
inline constexpr std::string_view BuildingOpened = "building_opened";
inline constexpr std::string_view UpgradeBought = "upgrade_bought";
inline constexpr std::string_view OfferShown = "offer_shown";
inline constexpr std::string_view ButtonClick = "button_click";
inline constexpr std::string_view PanelOpen = "panel_open";
inline constexpr std::string_view PanelClose = "panel_close";
inline constexpr std::string_view LevelUp = "level_up";
// The two loops are started in GameSounds::Start and stopped by these same ids in Stop.
inline constexpr std::string_view AmbientLoop = "ambient_sea_loop";
inline constexpr std::string_view MusicLoop = "music_loop";
} // namespace GameSoundIds
