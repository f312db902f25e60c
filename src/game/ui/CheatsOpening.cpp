/*
 * Raises each cost of a building to its total, then runs the context's opening command on that
 * building; compiled only with TIMBER_CHEATS.
 */
#ifdef TIMBER_CHEATS

#include "ui/CheatsOpening.h"

#include "gameplay/OpenBuildingCommand.h"
#include "loop/GameContext.h"
#include "world/BuildingModel.h"

void PayUpAndOpen(GameContext& context, const BuildingModel& building) {
    for (const auto& cost : building.Costs) {
        cost->Amount.SetValue(cost->TotalAmount.Value());
    }
    ::OpenBuildingCommand& open = *context.OpenBuildingCommand;
    open.Kind = building.Kind;
    open.Id = building.Id;
    open.IsAddExperience = false;
    open.Execute();
}

#endif
