#pragma once

namespace engine {

namespace sdk {
class AdNetwork;
}

// Shows what a world's stand-in ad network has on screen: a full-screen interstitial or rewarded
// video with its countdown and, once allowed, a close button; the bottom banner; the consent dialog.
class AdOverlay {
public:
    explicit AdOverlay(sdk::AdNetwork& network) : _network(network) {}

    // Draws and handles the player's answers; true while a full-screen ad or dialog covers the game.
    bool Draw(float width, float height);

private:
    sdk::AdNetwork& _network;
};

} // namespace engine
