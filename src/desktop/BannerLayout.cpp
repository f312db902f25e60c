#include "desktop/BannerLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/sdk/AdTypes.h"

namespace engine {
namespace {

// Below this a line of text no longer reads on the banner.
constexpr float MinimumBannerHeight = 32.0f;
// The banner never takes more than this share of the window's height.
constexpr float LargestShare = 0.1f;

} // namespace

float BannerHeight(float width, float height, float designHeight) {
    const float shorter = std::min(width, height);
    const float scaled = designHeight * shorter / 720.0f;
    const float readable = std::max(scaled, MinimumBannerHeight);
    return std::round(std::min(readable, height * LargestShare));
}

BannerLayout LayOutBanner(float width, float height, int bannerPosition, float designHeight) {
    BannerLayout layout;
    layout.panels = {0.0f, 0.0f, width, height};
    if (bannerPosition != sdk::AdType::BannerTop && bannerPosition != sdk::AdType::BannerBottom) {
        return layout;
    }
    const float bannerHeight = BannerHeight(width, height, designHeight);
    const bool top = bannerPosition == sdk::AdType::BannerTop;
    layout.banner = {0.0f, top ? 0.0f : height - bannerHeight, width, bannerHeight};
    layout.panels = {0.0f, top ? bannerHeight : 0.0f, width, height - bannerHeight};
    return layout;
}

} // namespace engine
