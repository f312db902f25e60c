#pragma once

#include <vector>

#include "loop/GameCommandBase.h"
#include "world/ModelIndexes.h"
#include "world/ResourceKind.h"

class BuildingModel;

// Per frame: pays the player's wood and coins in paced installments into the closed buildings
// the avatar stands at, and opens each one once it is fully paid.
class BuildStructuresCommand : public GameCommandBase {
public:
    static constexpr float Reach = 3.0f;
    // A building must lie more than this far ahead along the avatar's facing direction.
    static constexpr float MinFacing = 0.3f;

    explicit BuildStructuresCommand(GameContext& context) : GameCommandBase(context) {}

    void Execute() override;

private:
    bool IsWorkedOn(const BuildingModel& building) const;
    static bool IsPayable(ResourceKind kind);
    // Returns whether any cost received an installment.
    bool PayInstallments(BuildingModel& building, int installment);

    // The buildings near the avatar this frame, by position in the world's list.
    NearModels _near;
};
