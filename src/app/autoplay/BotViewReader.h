#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "app/autoplay/BotView.h"

class GameBuildingsModel;
class GameContext;
class GameResourcesModel;

namespace autoplay {

// Copies what a player sees of the game into a view, reusing its lists: of the buildings and
// resources, only those whose models were flagged as changed since the last read. Whether a drop can be
// reached from the floor is looked at once per drop, with the avatar's own floor test.
class BotViewReader {
public:
    void Read(GameContext& context, BotView& view);

private:
    bool IsDropReachable(GameContext& context, int id, Vec3 position, float magnet);
    void ReadBuildings(GameContext& context, BotView& view);
    void ReadResources(GameContext& context, BotView& view);

    // What the view's lists were last copied from, and how far into the models' changes.
    const BotView* _buildingsView = nullptr;
    const GameBuildingsModel* _buildingsModel = nullptr;
    std::uint64_t _buildingsCursor = 0;
    const BotView* _resourcesView = nullptr;
    const GameResourcesModel* _resourcesModel = nullptr;
    std::uint64_t _resourcesCursor = 0;

    // (drop id, reachable) of the drop lying now; forgotten when the magnet changes.
    std::vector<std::pair<int, bool>> _dropReach;
    float _magnet = 0.0f;
};

} // namespace autoplay
