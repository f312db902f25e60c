/*
 * Keys for the parameters attached to events; AnalyticsManager::LogEvent adds GameTime and
 * AppVersion itself, so code that reports an event does not need to supply those two.
 */
#pragma once

#include <string_view>

// The names of the analytics events' parameters.
namespace AnalyticsParameters {
inline constexpr std::string_view Kind = "Kind";
inline constexpr std::string_view Id = "Id";
inline constexpr std::string_view Amount = "Amount";
inline constexpr std::string_view Level = "Level";
inline constexpr std::string_view IsPaid = "IsPaid";
inline constexpr std::string_view State = "State";
inline constexpr std::string_view GameTime = "GameTime";
inline constexpr std::string_view AppVersion = "AppVersion";
} // namespace AnalyticsParameters
