/*
 * Gives the three axes fixed numbers and pairs each with its text, so both lists must change
 * together.
 */
#pragma once

#include "core/EnumNames.h"

enum class DigToolKind : int { WoodAxe = 0, GoldenAxe = 1, LongAxe = 2 };

template <> struct EnumNames<DigToolKind> {
    static constexpr std::array<std::pair<DigToolKind, std::string_view>, 3> Entries{{
        {DigToolKind::WoodAxe, "WoodAxe"},
        {DigToolKind::GoldenAxe, "GoldenAxe"},
        {DigToolKind::LongAxe, "LongAxe"},
    }};
};
