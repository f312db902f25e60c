#pragma once

#include "app/autoplay/BotPlanner.h"
#include "app/autoplay/BotView.h"

// Small views of the game as the bot sees it, for the bot's decision tests.
namespace botviews {

using namespace autoplay;

inline BotBuilding Building(BuildingKind kind, int id, Vec3 position, Vec3 forward, int level, int wood,
                            int coins) {
    BotBuilding b;
    b.kind = kind;
    b.id = id;
    b.position = position;
    b.forward = forward;
    b.isVisible = true;
    b.levelRequirement = level;
    b.woodDue = wood;
    b.coinsDue = coins;
    return b;
}

inline BotResource Tree(int id, Vec3 position, int amount) {
    return {ResourceKind::Tree, id, position, amount, true};
}

// The first island: an open exchange shop, a closed bridge for level 2 and 40 wood, two trees.
inline BotView FirstIsland() {
    BotView view;
    view.time = 100.0f;
    BotBuilding island = Building(BuildingKind::Island, 1, {}, {1, 0, 0}, 0, 0, 0);
    island.isOpen = true;
    BotBuilding shop = Building(BuildingKind::ExchangeShop, 1, {2.5f, 0, 4}, {0, 0, 1}, 0, 0, 0);
    shop.isOpen = true;
    view.buildings = {island, shop, Building(BuildingKind::Bridge, 1, {8, 0, 0}, {1, 0, 0}, 2, 40, 0)};
    view.resources = {Tree(1, {-2.5f, 0, 2.5f}, 3), Tree(2, {-4, 0, 3.5f}, 5)};
    return view;
}

inline TargetKey BuildingTargetKey(TargetKind kind, BuildingKind building, int id) {
    return {kind, static_cast<int>(building), id};
}
inline TargetKey TreeKey(int id) {
    return {TargetKind::Resource, static_cast<int>(ResourceKind::Tree), id};
}

} // namespace botviews
