/*
 * Defines three device performance tiers, numbered 0 to 2, and the table pairing each with its
 * text name.
 */
#pragma once

#include "core/EnumNames.h"

enum class DevicePerformance : int { Low = 0, Medium = 1, High = 2 };

template <>
struct EnumNames<DevicePerformance> {
    static constexpr std::array<std::pair<DevicePerformance, std::string_view>, 3> entries{{
        {DevicePerformance::Low, "Low"},
        {DevicePerformance::Medium, "Medium"},
        {DevicePerformance::High, "High"},
    }};
};
