/*
 * Turns the payments on a building into the look of its site. PaidShare reduces the costs to one
 * fraction, and ShowProgress activates the stage for that fraction and deactivates the others.
 */
#include "scene/ConstructionStages.h"

#include <algorithm>
#include <cmath>

#include "loop/SceneEntry.h"
#include "world/ResourceModel.h"

void ConstructionStages::ShowProgress(float paid) {
    if (_stages.empty()) {
        return;
    }
    const float count = static_cast<float>(_stages.size());
    // With 4 stages, 0.5 paid gives index 2; fully paid gives 4, which the clamp brings back to 3,
    // the last valid index.
    const auto shown = static_cast<std::size_t>(std::clamp(std::floor(paid * count), 0.0f, count - 1.0f));
    for (std::size_t i = 0; i < _stages.size(); ++i) {
        SetActiveIfChanged(_stages[i], i == shown);
    }
}

float ConstructionStages::PaidShare(const std::vector<std::unique_ptr<ResourceModel>>& costs) {
    long long paid = 0, total = 0;
    for (const auto& cost : costs) {
        if (cost->Kind != ResourceKind::Wood && cost->Kind != ResourceKind::Coins) {
            continue;
        }
        const long long price = std::max(cost->TotalAmount.Value(), 0);
        // Capping each cost at its own price keeps a surplus from covering another: wood 30 of 20
        // with coins 0 of 20 is 20/40, or 0.5.
        paid += std::clamp<long long>(cost->Amount.Value(), 0, price);
        total += price;
    }
    return total > 0 ? static_cast<float>(static_cast<double>(paid) / static_cast<double>(total)) : 1.0f;
}

void ConstructionStages::RemapReferences(const engine::CloneMap& map) {
    for (auto*& stage : _stages) {
        stage = map.Map(stage);
    }
}
