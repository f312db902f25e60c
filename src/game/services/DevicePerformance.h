/*
 * Defines the device tiers, their printable names and a way to pick the weaker of two.
 */
#pragma once

#include "core/EnumNames.h"

// Ordered: a smaller value is a weaker device.
enum class DevicePerformance : int { ExtraLow = -1, Low = 0, Medium = 1, High = 2 };

template <> struct EnumNames<DevicePerformance> {
    static constexpr std::array<std::pair<DevicePerformance, std::string_view>, 4> Entries{{
        {DevicePerformance::ExtraLow, "ExtraLow"},
        {DevicePerformance::Low, "Low"},
        {DevicePerformance::Medium, "Medium"},
        {DevicePerformance::High, "High"},
    }};
};

// Compares the underlying numbers: High and ExtraLow compare as 2 and -1, giving ExtraLow.
constexpr DevicePerformance LowerOf(DevicePerformance a, DevicePerformance b) {
    return static_cast<int>(a) < static_cast<int>(b) ? a : b;
}
