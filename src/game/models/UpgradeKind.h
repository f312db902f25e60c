/*
 * Numbers the upgrade kinds and pairs each with its name; a new kind needs a table entry and a
 * larger array size.
 */
#pragma once

#include "core/EnumNames.h"

enum class UpgradeKind : int { AxeForce = 0, DropMagnet = 1, SawmillRate = 2, SawmillCapacity = 3 };

template <> struct EnumNames<UpgradeKind> {
    static constexpr std::array<std::pair<UpgradeKind, std::string_view>, 4> Entries{{
        {UpgradeKind::AxeForce, "AxeForce"},
        {UpgradeKind::DropMagnet, "DropMagnet"},
        {UpgradeKind::SawmillRate, "SawmillRate"},
        {UpgradeKind::SawmillCapacity, "SawmillCapacity"},
    }};
};
