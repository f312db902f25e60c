#pragma once

#include "loop/GameCommandBase.h"

// Lets a coin fly from the exchange shop to the player for every batch of exchanged coins: one
// coin stands for at least MinVisualizeCoinRate coins, at most one every MinCoinsVisualizeDelay.
class SyncExchangedCoinsWithSceneEntriesCommand : public GameCommandBase {
public:
    static constexpr float MinCoinsVisualizeDelay = 0.15f;
    static constexpr int MinVisualizeCoinRate = 5;
    static constexpr float BuildingSearchRange = 3.0f;
    static constexpr float CoinFlightDuration = 0.5f;
    static constexpr float CoinFlightHeight = 2.0f;

    using GameCommandBase::GameCommandBase;
    void Execute() override;

private:
    void OnCoinLanded(int id);

    // Coin entries are keyed by kind Coin and ids of their own, apart from the drop model's.
    int _coinDropEntryIndex = 0;
    float _lastCoinVisualizeTime = 0.0f;
};
