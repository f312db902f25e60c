#pragma once

#include "core/CommandBase.h"
#include "world/BuildingKind.h"

class CrossContext;

// Reports that the player activated a building: "ActivateBuilding" with its kind and id.
class SendActivateBuildingAnalyticsCommand : public CommandBase<CrossContext> {
public:
    explicit SendActivateBuildingAnalyticsCommand(CrossContext& context)
        : CommandBase<CrossContext>(context) {}
    void Execute() override;

    BuildingKind Kind = BuildingKind::Island;
    int Id = 0;
};
