/*
 * Each run looks for open buildings the avatar is facing and starts the work that fits their kind.
 * The shared operations model is asked first and marked last, so the pace slows or quickens for
 * all of them together. The work itself lies in other commands, which get their building just
 * before they are executed.
 */
#include "gameplay/InteractWithBuildingsCommand.h"

#include "avatar/VirtualCameraController.h"
#include "gameplay/ExchangeWoodToCoinsCommand.h"
#include "gameplay/GameOperationsModel.h"
#include "gameplay/GamePlayerModel.h"
#include "gameplay/GetResourcesFromSawmillCommand.h"
#include "loop/GameContext.h"
#include "services/CrossContext.h"
#include "services/SendActivateBuildingAnalyticsCommand.h"
#include "ui/UpgradeShopRouter.h"
#include "world/BuildingKind.h"
#include "world/BuildingModel.h"
#include "world/GameBuildingsModel.h"

// Both tests compare cosines, so `forward` and the building's Forward must have length 1. For a
// building at the origin with its front along -z, an avatar at (1, 0, -3) is 3.16 away with cosine
// 0.95 and passes; at (2, 0, -2.5) the cosine is 0.78 and it fails.
bool InteractWithBuildingsCommand::IsAtFront(const BuildingModel& building, Vec3 position, Vec3 forward) {
    // Taken at the avatar's height, so a difference in height counts neither as distance nor as
    // angle.
    const Vec3 level{building.Position.x, position.y, building.Position.z};
    const Vec3 offset = position - level;
    const float distance = offset.Magnitude();
    // Standing on the building's own spot is not standing at its front.
    if (distance > Accuracy || distance <= 0.0f) {
        return false;
    }
    const Vec3 front = -building.Forward;
    if (Vec3::Dot(offset / distance, front) < FrontCosine) {
        return false;
    }
    // Facing the building means looking against its front axis, hence the negative limit.
    return Vec3::Dot(forward, front) <= -FrontCosine;
}

void InteractWithBuildingsCommand::Execute() {
    GameContext& context = Context();
    const Vec3 position = context.PlayerModel->Position;
    const Vec3 forward = context.PlayerModel->Forward;
    const float tick = context.Tick();
    if (context.OperationsModel->IsOperationTimeout(tick)) {
        return;
    }
    if (const VirtualCameraController* camera = context.VirtualCamera(); camera && camera->IsFree) {
        return;
    }
    const std::vector<BuildingModel*>& buildings = context.BuildingsModel->GetBuildings();
    bool operated = false;
    for (std::size_t i = 0; i < buildings.size(); ++i) {
        BuildingModel& building = *buildings[i];
        if (building.Kind == BuildingKind::Island || !building.IsOpen) {
            continue;
        }
        if (!building.IsTimeToActivate(tick)) {
            // An upgrade shop just used holds up the whole pass.
            return;
        }
        if (!IsAtFront(building, position, forward)) {
            continue;
        }
        Work(building);
        building.Activate(tick);
        ReportActivation(building, tick);
        operated = true;
    }
    // One mark per pass, however many buildings worked. A pass without work leaves the pace alone,
    // so that walking away lets it run out and reset.
    if (operated) {
        context.OperationsModel->MarkOperation(tick);
    }
}

void InteractWithBuildingsCommand::Work(BuildingModel& building) {
    GameContext& context = Context();
    switch (building.Kind) {
    case BuildingKind::Sawmill:
        context.GetResourcesFromSawmillCommand->Building = &building;
        context.GetResourcesFromSawmillCommand->Execute();
        break;
    case BuildingKind::UpgradeShop:
        context.UpgradeShopRouter->Navigate();
        break;
    case BuildingKind::ExchangeShop:
        context.ExchangeWoodToCoinsCommand->Building = &building;
        context.ExchangeWoodToCoinsCommand->Execute();
        break;
    case BuildingKind::Island:
    case BuildingKind::Bridge:
    case BuildingKind::Well:
        break;
    }
}

void InteractWithBuildingsCommand::ReportActivation(const BuildingModel& building, float tick) {
    // As the last time starts at 0, activations up to game time 5 go unreported. Later ones within
    // the timeout are dropped, not queued.
    if (tick <= _lastSendAnalyticsTime + SendAnalyticsTimeout) {
        return;
    }
    SendActivateBuildingAnalyticsCommand& report =
        *Context().SharedContext().SendActivateBuildingAnalyticsCommand;
    report.Kind = building.Kind;
    report.Id = building.Id;
    report.Execute();
    _lastSendAnalyticsTime = tick;
}
