/*
 * Numbers the kinds of building from 0 to 5 and pairs each with its text for the enum name lookup.
 */
#pragma once

#include "core/EnumNames.h"

enum class BuildingKind : int {
    Island = 0,
    ExchangeShop = 1,
    UpgradeShop = 2,
    Sawmill = 3,
    Bridge = 4,
    Well = 5
};

template <> struct EnumNames<BuildingKind> {
    /* A new kind needs an entry here and a larger array size. */
    static constexpr std::array<std::pair<BuildingKind, std::string_view>, 6> Entries{{
        {BuildingKind::Island, "Island"},
        {BuildingKind::ExchangeShop, "ExchangeShop"},
        {BuildingKind::UpgradeShop, "UpgradeShop"},
        {BuildingKind::Sawmill, "Sawmill"},
        {BuildingKind::Bridge, "Bridge"},
        {BuildingKind::Well, "Well"},
    }};
};
