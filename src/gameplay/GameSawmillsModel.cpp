#include "gameplay/GameSawmillsModel.h"

#include <fmt/format.h>

#include "persistence/RecordIO.h"

namespace {
// A stock entry: the sawmill's id and its resource record.
constexpr int StockRecordBytes = 4 + ResourceModel::RecordBytes;
} // namespace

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

int GameSawmillsModel::Serialize(ByteSpan buffer, int offset) const {
    RecordWriter writer(buffer, offset);
    writer.Field(AccumulateRate);
    writer.Field(AccumulateMax);
    writer.Field(AccumulateCooldown);
    writer.Field(static_cast<std::int32_t>(_sawmillsResources.size()));
    for (const auto& [id, stock] : _sawmillsResources) {
        writer.Field(id);
        writer.Record(*stock);
    }
    return writer.Count();
}

int GameSawmillsModel::Deserialize(ConstByteSpan buffer, int offset) {
    RecordReader reader(buffer, offset);
    int rate = 0;
    int max = 0;
    float cooldown = 0.0f;
    reader.Field(rate);
    reader.Field(max);
    reader.Field(cooldown);
    std::int32_t count = 0;
    int countAt = reader.Position();
    reader.Field(count);
    if (count < 0) {
        throw GameError(fmt::format("Negative sawmill count {0} at offset {1}", count, countAt));
    }
    std::size_t left = buffer.size() - static_cast<std::size_t>(reader.Position());
    if (static_cast<std::size_t>(count) * StockRecordBytes > left) {
        throw BufferOverrunError(static_cast<std::size_t>(countAt) + 4,
                                 static_cast<std::size_t>(count) * StockRecordBytes, buffer.size());
    }
    std::vector<Stock> stocks;
    for (std::int32_t i = 0; i < count; ++i) {
        int id = 0;
        int idAt = reader.Position();
        reader.Field(id);
        for (const auto& entry : stocks) {
            if (entry.first == id) {
                throw GameError(fmt::format("Sawmill {0} is stored twice at offset {1}", id, idAt));
            }
        }
        auto stock = std::make_unique<ResourceModel>();
        reader.Record(*stock);
        stocks.emplace_back(id, std::move(stock));
    }
    AccumulateRate = rate;
    AccumulateMax = max;
    AccumulateCooldown = cooldown;
    _sawmillsResources = std::move(stocks);
    return reader.Count();
}
