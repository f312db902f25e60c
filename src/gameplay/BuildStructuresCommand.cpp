#include "gameplay/BuildStructuresCommand.h"

#include "gameplay/OpenBuildingCommand.h"
#include "loop/GameContext.h"

void BuildStructuresCommand::Execute() {
    // The installment is read before the check, which may reset the pace: the frame that ends a
    // pause still pays at the size from before it.
    const int installment = Context().OperationsModel->Amount;
    const float tick = Context().Tick();
    if (Context().OperationsModel->IsOperationTimeout(tick)) {
        return;
    }
    const std::vector<BuildingModel*>& buildings = Context().BuildingsModel->GetBuildings();
    if (buildings.empty()) {
        return;
    }

    bool isAnyWorkedOn = false;
    for (BuildingModel* building : buildings) {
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
        // Always a whole installment, even for the last units missing: a cost may end above its
        // price, and the surplus stays paid.
        ResourceModel& counter = player.GetResource(cost->Kind);
        if (counter.Amount.Value() < installment) {
            continue;
        }
        counter.Amount = counter.Amount.Value() - installment;
        cost->Amount = cost->Amount.Value() + installment;
        isAnyPaid = true;
    }
    return isAnyPaid;
}
