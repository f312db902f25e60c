#pragma once

namespace engine::sdk {

// The ad network's type codes. Interstitial, banner and rewarded video can be combined into one
// registration mask; the two banner positions are only used to show a banner.
struct AdType {
    static constexpr int Interstitial = 3;
    static constexpr int Banner = 4;
    static constexpr int BannerBottom = 8;
    static constexpr int BannerTop = 16;
    static constexpr int RewardedVideo = 128;
};

} // namespace engine::sdk
