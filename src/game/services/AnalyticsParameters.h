#pragma once

#include <string_view>

// The names of the analytics events' parameters.
struct AnalyticsParameters {
    static constexpr std::string_view Kind = "Kind";
    static constexpr std::string_view Id = "Id";
    static constexpr std::string_view Amount = "Amount";
    static constexpr std::string_view Level = "Level";
    static constexpr std::string_view IsPaid = "IsPaid";
    static constexpr std::string_view State = "State";
    static constexpr std::string_view GameTime = "GameTime";
    static constexpr std::string_view AppVersion = "AppVersion";
};
