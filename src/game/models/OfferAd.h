#pragma once

// The advertisement an answered offer waits for: the one its answer started, and no other.
enum class OfferAd {
    None,
    Interstitial,
    RewardedVideo,
};
