#pragma once

#include <string_view>

// The names of the analytics events.
struct AnalyticsEvents {
    static constexpr std::string_view OpenBuilding = "OpenBuilding";
    static constexpr std::string_view ActivateBuilding = "ActivateBuilding";
    static constexpr std::string_view PresentOffer = "PresentOffer";
    static constexpr std::string_view ActivateOffer = "ActivateOffer";
    static constexpr std::string_view CollectSawmillResources = "CollectSawmillResources";
    static constexpr std::string_view CompleteUpgrade = "CompleteUpgrade";
    static constexpr std::string_view CollectResource = "CollectResource";
};
