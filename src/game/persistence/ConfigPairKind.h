/*
 * Gives the two kinds of pairing their numbers, which a ConfigPair's plain Kind is compared with,
 * and their names.
 */
#pragma once

#include "core/EnumNames.h"

enum class ConfigPairKind : int { BuildingToBuilding = 0, BuildingToResource = 1 };

template <> struct EnumNames<ConfigPairKind> {
    static constexpr std::array<std::pair<ConfigPairKind, std::string_view>, 2> Entries{{
        {ConfigPairKind::BuildingToBuilding, "BuildingToBuilding"},
        {ConfigPairKind::BuildingToResource, "BuildingToResource"},
    }};
};
