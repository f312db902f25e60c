#pragma once

#include "core/CommandBase.h"
#include "world/BuildingKind.h"

class CrossContext;

// Reports that the player opened a building: "OpenBuilding" with its kind and id.
class SendOpenBuildingAnalyticsCommand : public CommandBase<CrossContext> {
public:
    explicit SendOpenBuildingAnalyticsCommand(CrossContext& context) : CommandBase<CrossContext>(context) {}
    void Execute() override;

    BuildingKind Kind = BuildingKind::Island;
    int Id = 0;
};
