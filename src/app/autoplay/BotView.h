#pragma once

#include <vector>

#include "core/Vec.h"
#include "world/BuildingKind.h"
#include "world/ResourceKind.h"

// What the bot sees of the game in one frame: what a player sees on the screen (where things are,
// what they cost, the counters on the HUD, the tutorial's arrows), copied out of the models so the
// decisions can be made, and tested, without a running game.
namespace autoplay {

struct BotBuilding {
    BuildingKind kind = BuildingKind::Island;
    int id = 0;
    Vec3 position{};
    Vec3 forward{};
    bool isOpen = false;
    bool isVisible = false;
    int levelRequirement = 0;
    // What is still to pay, per resource.
    int woodDue = 0;
    int coinsDue = 0;
    // A price in something else than wood or coins: never affordable.
    bool otherDue = false;
    // A sawmill's wood waiting to be collected.
    int stock = 0;
};

struct BotResource {
    ResourceKind kind = ResourceKind::Tree;
    int id = 0;
    Vec3 position{};
    int amount = 0;
    bool isVisible = false;
};

struct BotDrop {
    int id = 0;
    Vec3 position{};
    // Lying where the player can come close enough from the floor.
    bool reachable = true;
};

// A tutorial arrow's target.
struct BotArrow {
    bool isBuilding = false;
    int kind = 0;
    int id = 0;
};

struct BotView {
    float time = 0.0f;
    Vec3 position{};
    Vec3 facing{0.0f, 0.0f, 1.0f};
    int level = 1;
    int wood = 0;
    int coins = 0;
    // The reach of the tool in hand.
    float toolRange = 1.0f;
    // How close drop must be to fly into the backpack.
    float magnet = 1.0f;
    std::vector<BotBuilding> buildings;
    std::vector<BotResource> resources;
    // Drop lying in the world, waiting to be picked up.
    std::vector<BotDrop> drops;
    std::vector<BotArrow> arrows;
    // The cheapest upgrade on sale; 0 when every upgrade is at its last level.
    int cheapestUpgradePrice = 0;
    // The exchange shop's plain rate: this much wood gives this many coins.
    int exchangeWoodRate = 10;
    int exchangeCoinRate = 5;
    // The levels of every upgrade owned, added up: it rises with each upgrade bought or granted.
    int upgradeLevels = 0;
    // An interstitial or a rewarded video covers the screen; nothing under it can be touched.
    bool adOnScreen = false;

    const BotBuilding* FindBuilding(BuildingKind kind, int id) const;
    const BotResource* FindResource(ResourceKind kind, int id) const;
    const BotDrop* FindDrop(int id) const;
};

} // namespace autoplay
