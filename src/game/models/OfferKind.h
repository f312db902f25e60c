/*
 * Lists the kinds of offer under fixed integer values and pairs each with its text name through
 * EnumNames.
 */
#pragma once

#include "core/EnumNames.h"

enum class OfferKind : int {
    LongAxeForTime = 0,
    GoldenAxeForTime = 1,
    DoubleTreasureChest = 2,
    DoubleCollectedResources = 3,
    DoubleExchangeRate = 4,
};

template <> struct EnumNames<OfferKind> {
    /* The array size is written out, so a new kind needs both an entry and a higher count. */
    static constexpr std::array<std::pair<OfferKind, std::string_view>, 5> Entries{{
        {OfferKind::LongAxeForTime, "LongAxeForTime"},
        {OfferKind::GoldenAxeForTime, "GoldenAxeForTime"},
        {OfferKind::DoubleTreasureChest, "DoubleTreasureChest"},
        {OfferKind::DoubleCollectedResources, "DoubleCollectedResources"},
        {OfferKind::DoubleExchangeRate, "DoubleExchangeRate"},
    }};
};
