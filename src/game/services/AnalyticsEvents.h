/*
 * Compile-time text constants, inline so that including files share one definition;
 * AnalyticsManager::LogEvent passes an event id to its providers unchanged, so editing a value
 * here changes the id they receive.
 */
#pragma once

#include <string_view>

// The names of the analytics events.
namespace AnalyticsEvents {
inline constexpr std::string_view OpenBuilding = "OpenBuilding";
inline constexpr std::string_view ActivateBuilding = "ActivateBuilding";
inline constexpr std::string_view PresentOffer = "PresentOffer";
inline constexpr std::string_view ActivateOffer = "ActivateOffer";
inline constexpr std::string_view CollectSawmillResources = "CollectSawmillResources";
inline constexpr std::string_view CompleteUpgrade = "CompleteUpgrade";
inline constexpr std::string_view CollectResource = "CollectResource";
} // namespace AnalyticsEvents
