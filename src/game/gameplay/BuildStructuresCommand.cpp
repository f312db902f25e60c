#include "gameplay/BuildStructuresCommand.h"

#include <algorithm>
#include <cstdint>

#include "gameplay/GameOperationsModel.h"
#include "gameplay/OpenBuildingCommand.h"
#include "loop/GameContext.h"
#include "models/GamePlayerModel.h"
#include "world/BuildingModel.h"
#include "world/GameBuildingsModel.h"
#include "world/ResourceModel.h"

void BuildStructuresCommand::Execute() {
    // The installment is read before the check, which may reset the pace: the frame that ends a
    // pause still pays at the size from before it.
    const int installment = Context().OperationsModel->Amount;
    const float tick = Context().Tick();
    if (Context().OperationsModel->IsOperationTimeout(tick)) {
        return;
    }
    GameBuildingsModel& model = *Context().BuildingsModel;
    const std::vector<BuildingModel*>& buildings = model.GetBuildings();
    if (buildings.empty()) {
        return;
    }

    // Only a building in reach can be worked on; the grid is asked a little wider, so a rounding
    // cannot leave one out. In the world's order, as the openings and their rewards come.
    model.FindNear(Context().PlayerModel->Position, Reach + 1.0f, _near);
    bool isAnyWorkedOn = false;
    for (const int index : _near) {
        BuildingModel* building = buildings[static_cast<std::size_t>(index)];
        if (!IsWorkedOn(*building)) {
            continue;
        }
        isAnyWorkedOn = true;
        const bool isAnyPaid = PayInstallments(*building, installment);
        if (building->IsAllPaid()) {
            OpenBuildingCommand& open = *Context().OpenBuildingCommand;
            open.Kind = building->Kind;
            open.Id = building->Id;
            open.IsAddExperience = true;
            open.Execute();
            building->IsDirty = true;
        } else if (isAnyPaid) {
            building->IsDirty = true;
        }
    }
    // The operation counts even when the player could pay nothing, so the pace keeps speeding up.
    if (isAnyWorkedOn) {
        Context().OperationsModel->MarkOperation(tick);
    }
}

bool BuildStructuresCommand::IsWorkedOn(const BuildingModel& building) const {
    const GamePlayerModel& player = *Context().PlayerModel;
    if (building.IsOpen || Vec3::Distance(player.Position, building.Position) > Reach) {
        return false;
    }
    if (Vec3::Dot(player.Forward, building.Position - player.Position) <= MinFacing) {
        return false;
    }
    return player.Level.Value() >= building.LevelRequirement;
}

bool BuildStructuresCommand::IsPayable(ResourceKind kind) {
    // The player holds only wood and coins. A price in anything else (a hand-edited world document
    // or save) cannot be paid and must not stop the game.
    return kind == ResourceKind::Wood || kind == ResourceKind::Coins;
}

bool BuildStructuresCommand::PayInstallments(BuildingModel& building, int installment) {
    GamePlayerModel& player = *Context().PlayerModel;
    bool isAnyPaid = false;
    for (const auto& cost : building.Costs) {
        if (cost->Amount.Value() >= cost->TotalAmount.Value() || !IsPayable(cost->Kind)) {
            continue;
        }
        // Never more than is owed or held: a player who holds the last few units finishes the
        // building where they stand, and nothing is paid beyond the price.
        ResourceModel& counter = player.GetResource(cost->Kind);
        // Wide, so a paid amount read from a damaged save cannot overflow the difference.
        const std::int64_t owed = static_cast<std::int64_t>(cost->TotalAmount.Value()) - cost->Amount.Value();
        const int paid =
            static_cast<int>(std::min<std::int64_t>({installment, owed, counter.Amount.Value()}));
        if (paid <= 0) {
            continue;
        }
        counter.Amount = counter.Amount.Value() - paid;
        cost->Amount = cost->Amount.Value() + paid;
        isAnyPaid = true;
    }
    return isAnyPaid;
}
