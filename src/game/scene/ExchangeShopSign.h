#pragma once

#include "engine/scene/Behaviour.h"

class BuildingSceneEntry;
class GameContext;
class ResourceIndicatorSceneEntry;

// The sign over an open exchange shop: its rate, wood for coins ("10 -> 5", the coins in gold while
// the rate is doubled), and, while the avatar stands at its front with less wood than one exchange
// takes, how much wood is missing.
class ExchangeShopSign : public engine::Behaviour {
public:
    ExchangeShopSign(const BuildingSceneEntry& shop, ResourceIndicatorSceneEntry& wood,
                     ResourceIndicatorSceneEntry& coins)
        : _shop(&shop), _wood(&wood), _coins(&coins) {}

protected:
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    const BuildingSceneEntry* _shop;
    ResourceIndicatorSceneEntry* _wood;
    ResourceIndicatorSceneEntry* _coins;
    GameContext* _context = nullptr;
    // What the sign shows now, so its labels are written only when it changes.
    int _shownWood = -1, _shownCoins = -1, _shownMissing = -1;
};
