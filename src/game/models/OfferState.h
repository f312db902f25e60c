#pragma once

#include "core/EnumNames.h"

// Bit flags; some rules compare the whole value, others test single bits.
enum class OfferState : int {
    Pending = 1,
    Presented = 4,
    Accepted = 8,
    Declined = 16,
    AdsWatched = 32,
    Disposed = 64,
};

constexpr OfferState operator|(OfferState a, OfferState b) {
    return static_cast<OfferState>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr OfferState operator&(OfferState a, OfferState b) {
    return static_cast<OfferState>(static_cast<int>(a) & static_cast<int>(b));
}
// True when every bit of `flag` is set in `state`.
constexpr bool HasFlag(OfferState state, OfferState flag) {
    return (state & flag) == flag;
}

template <> struct EnumNames<OfferState> {
    static constexpr std::array<std::pair<OfferState, std::string_view>, 6> Entries{{
        {OfferState::Pending, "Pending"},
        {OfferState::Presented, "Presented"},
        {OfferState::Accepted, "Accepted"},
        {OfferState::Declined, "Declined"},
        {OfferState::AdsWatched, "AdsWatched"},
        {OfferState::Disposed, "Disposed"},
    }};
};
