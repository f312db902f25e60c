#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "records/FieldTableRecord.h"
#include "world/ResourceModel.h"

// The sawmills' wood stock, one entry per sawmill from its first accumulation on, and the rate,
// capacity and cooldown of the accumulation. Every sawmill runs its own period, so one that is
// full or just opened holds up no other.
class GameSawmillsModel : public FieldTableRecord<GameSawmillsModel> {
public:
    using Stock = std::pair<int, std::unique_ptr<ResourceModel>>;

    GameSawmillsModel() = default;
    GameSawmillsModel(const GameSawmillsModel&) = delete;
    GameSawmillsModel& operator=(const GameSawmillsModel&) = delete;

    // Wood added per accumulation.
    int AccumulateRate = 1;
    // Capacity given to new entries.
    int AccumulateMax = 100;
    float AccumulateCooldown = 5.0f;
    // Where every sawmill's period starts in a new game scene, so the first accumulation comes at
    // game time 15 or later. The periods are not stored.
    float LastAccumulateTime = 10.0f;

    // Amount is the stock, TotalAmount the capacity; none before the sawmill's first accumulation.
    ResourceModel* GetSawmillResource(int id) const;
    // Wood added to the sawmill `id`, 0 when none (its cooldown running or its stock full). A full
    // sawmill spends its period all the same.
    int AccumulateResource(float tick, int id);
    bool IsAnySawmillOpened() const { return !_sawmillsResources.empty(); }
    // (sawmill id, stock) in insertion order.
    const std::vector<Stock>& Stocks() const { return _sawmillsResources; }

    template <typename Self, typename Io> static void Fields(Self& self, Io& io) {
        io.Field("AccumulateRate", self.AccumulateRate);
        io.Field("AccumulateMax", self.AccumulateMax);
        io.Field("AccumulateCooldown", self.AccumulateCooldown);
        io.Map("Stocks", self._sawmillsResources, {"Id", "Resource"}, ResourceModel::RecordBytes);
    }

private:
    // The last accumulation attempt that passed the cooldown, per sawmill id.
    float& LastAccumulateTimeOf(int id);

    std::vector<Stock> _sawmillsResources;
    std::vector<std::pair<int, float>> _lastAccumulateTimes;
};
