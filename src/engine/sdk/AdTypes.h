#pragma once

namespace engine::sdk {

// The ad network's type codes. Interstitial, banner and rewarded video can be combined into one
// registration mask; the two banner positions are only used to show a banner.
namespace AdType {
inline constexpr int Interstitial = 3;
inline constexpr int Banner = 4;
inline constexpr int BannerBottom = 8;
inline constexpr int BannerTop = 16;
inline constexpr int RewardedVideo = 128;
} // namespace AdType

} // namespace engine::sdk
