#pragma once

#include "engine/ui/ScreenRect.h"

struct ImFont;

namespace engine {

namespace sdk {
class AdNetwork;
}

// Shows what a world's stand-in ad network has on screen: a full-screen interstitial or rewarded
// video with its countdown and its close control, the banner, the consent dialog. Every ad screen
// says it is a test ad, as a real network's test ads do, so nobody takes it for a real advert.
class AdOverlay {
public:
    explicit AdOverlay(sdk::AdNetwork& network) : _network(network) {}

    // The font of the ads' texts (large glyphs, drawn smaller); ImGui's default when none is set.
    void SetFont(ImFont* font) { _font = font; }

    // Draws and handles the player's answers on a window of this size, the banner in `banner`
    // (see LayOutBanner); true while a full-screen ad or dialog covers the game.
    bool Draw(float width, float height, const ui::ScreenRect& banner);

private:
    sdk::AdNetwork& _network;
    ImFont* _font = nullptr;
};

} // namespace engine
