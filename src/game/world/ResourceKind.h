/*
 * Defines the resource kinds and their names; the numbers go into saved records, so renumbering
 * would change what existing saves mean.
 */
#pragma once

#include "core/EnumNames.h"

enum class ResourceKind : int { Wood = 0, Coins = 1, Tree = 2, ChestWood = 3 };

template <> struct EnumNames<ResourceKind> {
    static constexpr std::array<std::pair<ResourceKind, std::string_view>, 4> Entries{{
        {ResourceKind::Wood, "Wood"},
        {ResourceKind::Coins, "Coins"},
        {ResourceKind::Tree, "Tree"},
        {ResourceKind::ChestWood, "ChestWood"},
    }};
};
