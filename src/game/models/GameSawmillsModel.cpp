#include "models/GameSawmillsModel.h"
#include "core/SaturatingMath.h"

// Adds wood to each sawmill at its own pace, keeping stock and last attempt in two lists keyed by
// sawmill id. Stock entries are stored, periods are not, so a restored sawmill starts its period
// from LastAccumulateTime again.
ResourceModel* GameSawmillsModel::GetSawmillResource(int id) const {
    for (const auto& [sawmillId, stock] : _sawmillsResources) {
        if (sawmillId == id) {
            return stock.get();
        }
    }
    return nullptr;
}

// The returned reference points into the vector and holds only until another sawmill's entry is
// added.
float& GameSawmillsModel::LastAccumulateTimeOf(int id) {
    for (auto& [sawmillId, time] : _lastAccumulateTimes) {
        if (sawmillId == id) {
            return time;
        }
    }
    return _lastAccumulateTimes.emplace_back(id, LastAccumulateTime).second;
}

int GameSawmillsModel::AccumulateResource(float tick, int id) {
    float& lastTime = LastAccumulateTimeOf(id);
    if (tick < lastTime + AccumulateCooldown) {
        return 0;
    }
    lastTime = tick;
    ResourceModel* stock = GetSawmillResource(id);
    if (!stock) {
        _sawmillsResources.emplace_back(
            id, std::make_unique<ResourceModel>(ResourceKind::Wood, 0, Vec3{}, Vec3{}, 0, AccumulateMax));
        stock = _sawmillsResources.back().second.get();
    }
    // The capacity is the entry's own, so a later change of AccumulateMax affects only sawmills
    // added afterwards.
    if (stock->Amount.Value() >= stock->TotalAmount.Value()) {
        return 0;
    }
    stock->Amount = SaturatingAdd(stock->Amount.Value(), AccumulateRate);
    return AccumulateRate;
}
