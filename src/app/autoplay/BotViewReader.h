#pragma once

#include <utility>
#include <vector>

#include "app/autoplay/BotView.h"

class GameContext;

namespace autoplay {

// Copies what a player sees of the game into a view, reusing its lists. Whether a drop can be
// reached from the floor is looked at once per drop, with the avatar's own floor test.
class BotViewReader {
public:
    void Read(GameContext& context, BotView& view);

private:
    bool IsDropReachable(GameContext& context, int id, Vec3 position, float magnet);

    // (drop id, reachable) of the drop lying now; forgotten when the magnet changes.
    std::vector<std::pair<int, bool>> _dropReach;
    float _magnet = 0.0f;
};

} // namespace autoplay
