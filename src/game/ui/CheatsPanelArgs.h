/*
 * Carries one callback without parameters for each button of the cheats panel. CheatsPanel pairs
 * them with buttons through its own table, and one left unbound makes its button do nothing.
 */
#pragma once

#include "engine/core/Delegate.h"
#include "ui/UIPanelArgs.h"

// The cheats panel's buttons, each bound by the router.
class CheatsPanelArgs : public UIPanelArgs {
public:
    using Callback = engine::Delegate<void()>;

    Callback GetCoinsCallback;
    Callback GetWoodCallback;
    Callback GetLevelCallback;
    Callback OpenIslandsCallback;
    Callback OpenBuildingsCallback;
    Callback CollectDropOfferCallback;
    Callback ChestOfferCallback;
    Callback LogAxeOfferCallback;
    Callback GoldAxeOfferCallback;
    Callback DoubleExchangeRateOfferCallback;
    Callback CloseCallback;
};
