/*
 * Gives the kinds of drop fixed numbers and their texts.
 */
#pragma once

#include "core/EnumNames.h"

enum class DropKind : int { Wood = 0, WoodPack = 1, Coin = 2, Chest = 3, GoldenAxe = 4, LongAxe = 5 };

/* A new kind needs its own pair here and a larger array size. */
template <> struct EnumNames<DropKind> {
    static constexpr std::array<std::pair<DropKind, std::string_view>, 6> Entries{{
        {DropKind::Wood, "Wood"},
        {DropKind::WoodPack, "WoodPack"},
        {DropKind::Coin, "Coin"},
        {DropKind::Chest, "Chest"},
        {DropKind::GoldenAxe, "GoldenAxe"},
        {DropKind::LongAxe, "LongAxe"},
    }};
};
