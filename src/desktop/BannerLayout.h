#pragma once

#include "engine/ui/ScreenRect.h"

namespace engine {

// Where the stand-in ad banner lies across the window and what it leaves to the game's panels.
// A real banner covers the view it is laid over; the panels (the joystick, the HUD, the shops)
// are laid out in the rest, so no control lies under the banner whatever the window's shape.
struct BannerLayout {
    // Empty while no banner is shown.
    ui::ScreenRect banner;
    ui::ScreenRect panels;
};

// `bannerPosition` is the ad network's (0, BannerTop or BannerBottom); `designHeight` the
// banner's height on a window of 720 lines, from the network's settings.
BannerLayout LayOutBanner(float width, float height, int bannerPosition, float designHeight);

// The banner's height in window pixels: it grows with the window's shorter side, as a phone's
// banner keeps its size in points across densities, yet stays tall enough for its text.
float BannerHeight(float width, float height, float designHeight);

} // namespace engine
