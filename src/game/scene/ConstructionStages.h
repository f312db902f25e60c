#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class ResourceModel;

// The building site of a closed building: one look per stage, from a staked-out outline to
// nearly finished, of which the one matching the share already paid is shown.
class ConstructionStages : public engine::Behaviour {
public:
    void SetStages(std::vector<engine::GameObject*> stages) { _stages = std::move(stages); }
    const std::vector<engine::GameObject*>& Stages() const { return _stages; }

    // Shows stage floor(paid × stages), the last one from there up to fully paid.
    void ShowProgress(float paid);

    // The share of a price paid, 0 to 1: what was paid of the wood and coins together over what
    // they cost in all (a price of nothing counts as paid).
    static float PaidShare(const std::vector<std::unique_ptr<ResourceModel>>& costs);

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    std::vector<engine::GameObject*> _stages;
};
