/*
 * Keeps one wood stock per sawmill id, created on its first accumulation, and adds to a stock only
 * when the cooldown shared by the sawmills has passed.
 */
#include "gameplay/GameSawmillsModel.h"

ResourceModel* GameSawmillsModel::GetSawmillResource(int id) const {
    for (const auto& [sawmillId, stock] : _sawmillsResources) {
        if (sawmillId == id) {
            return stock.get();
        }
    }
    return nullptr;
}

int GameSawmillsModel::AccumulateResource(float tick, int id) {
    if (tick < LastAccumulateTime + AccumulateCooldown) {
        return 0;
    }
    // The clock restarts before the stock is checked, so a full sawmill also uses up the period
    // and returns 0.
    LastAccumulateTime = tick;
    ResourceModel* stock = GetSawmillResource(id);
    if (!stock) {
        _sawmillsResources.emplace_back(
            id, std::make_unique<ResourceModel>(ResourceKind::Wood, 0, Vec3{}, Vec3{}, 0, AccumulateMax));
        stock = _sawmillsResources.back().second.get();
    }
    if (stock->Amount.Value() >= stock->TotalAmount.Value()) {
        return 0;
    }
    stock->Amount = stock->Amount.Value() + AccumulateRate;
    return AccumulateRate;
}
