#pragma once

#include "ui/UIRouterBase.h"

class GameContext;

// Drives the cheats panel: grants resources and levels, opens the world through the two cheat
// commands and injects offers. The offer buttons close the panel; the others leave it open.
class CheatsPanelRouter : public UIRouterBase<GameContext> {
public:
    explicit CheatsPanelRouter(GameContext& context) : UIRouterBase<GameContext>(context) {}

    // Keeps Navigate from showing the panel twice.
    bool IsPanelPresented = false;

    void Navigate() override;
    void Close() override;

    void GetCoinsCallback();
    void GetWoodCallback();
    // Exactly enough experience for the next level.
    void GetLevelCallback();
    void OpenIslandsCallback();
    void OpenBuildingsCallback();
    void CollectDropOfferCallback();
    void ChestOfferCallback();
    void LogAxeOfferCallback();
    void GoldAxeOfferCallback();
    void DoubleExchangeRateOfferCallback();
};
