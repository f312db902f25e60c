/*
 * Lets the avatar work open buildings by standing in front of them. Execute first passes the
 * shared pacing and camera checks, then FindCandidates narrows the world's list to nearby and
 * recently activated buildings, and each one that IsAtFront accepts goes through Work, Activate
 * and ReportActivation. Buildings are handled as indices into the world's list, which hold only
 * for one model at one version.
 */
#include "gameplay/InteractWithBuildingsCommand.h"

#include <algorithm>

#include "avatar/VirtualCameraController.h"
#include "gameplay/ExchangeWoodToCoinsCommand.h"
#include "gameplay/GameOperationsModel.h"
#include "gameplay/GetResourcesFromSawmillCommand.h"
#include "loop/GameContext.h"
#include "models/GamePlayerModel.h"
#include "services/CrossContext.h"
#include "services/SendActivateBuildingAnalyticsCommand.h"
#include "world/BuildingKind.h"
#include "world/BuildingModel.h"
#include "world/GameBuildingsModel.h"

bool InteractWithBuildingsCommand::IsAtFront(const BuildingModel& building, Vec3 position, Vec3 forward) {
    // Takes the avatar's height, so that only the horizontal distance counts.
    const Vec3 level{building.Position.x, position.y, building.Position.z};
    const Vec3 offset = position - level;
    const float distance = offset.Magnitude();
    // Standing on the building's own spot is not standing at its front.
    if (distance > Accuracy || distance <= 0.0f) {
        return false;
    }
    const Vec3 front = -building.Forward;
    // Both tests compare cosines and so need unit-length directions. With the building at the
    // origin and Forward (0,0,1), the front is (0,0,-1): an avatar at x 0, z -2 gives 1 and
    // passes, one at x 1, z -2 gives about 0.894 and fails.
    if (Vec3::Dot(offset / distance, front) < FrontCosine) {
        return false;
    }
    // Facing the building means looking against its front axis, hence the negative bound.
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
    FindCandidates(tick);
    bool operated = false;
    for (const int index : _candidates) {
        BuildingModel& building = *buildings[static_cast<std::size_t>(index)];
        if (building.Kind == BuildingKind::Island || !building.IsOpen) {
            continue;
        }
        // Tested before the position, so a building still waiting stops the pass even when the
        // avatar has walked away from it.
        if (!building.IsTimeToActivate(tick)) {
            // An upgrade shop just used holds up the whole pass.
            return;
        }
        if (!IsAtFront(building, position, forward)) {
            continue;
        }
        Work(building);
        building.Activate(tick);
        // Each index is kept once, so the capacity reserved in FindCandidates is enough.
        if (std::find(_recent.begin(), _recent.end(), index) == _recent.end()) {
            _recent.push_back(index);
        }
        ReportActivation(building, tick);
        operated = true;
    }
    // One mark per pass, however many buildings worked, so the pace advances by a single step.
    if (operated) {
        context.OperationsModel->MarkOperation(tick);
    }
}

void InteractWithBuildingsCommand::FindCandidates(float tick) {
    GameBuildingsModel& model = *Context().BuildingsModel;
    const std::vector<BuildingModel*>& buildings = model.GetBuildings();
    // Stored indices may point at other buildings once the list changes, so _recent is rebuilt
    // from scratch for a new model or version.
    if (_recentModel != &model || _recentVersion != model.ModelsVersion()) {
        // Another list (a save read, a building registered): the activated ones found again.
        _recentModel = &model;
        _recentVersion = model.ModelsVersion();
        _recent.clear();
        // Room for every building: the list never grows in the middle of play.
        _recent.reserve(buildings.size());
        for (std::size_t i = 0; i < buildings.size(); ++i) {
            if (!buildings[i]->IsTimeToActivate(tick)) {
                _recent.push_back(static_cast<int>(i));
            }
        }
    } else {
        // Game time only goes forward: one that may act again now may at every later tick.
        std::erase_if(_recent, [&](int index) {
            return buildings[static_cast<std::size_t>(index)]->IsTimeToActivate(tick);
        });
    }
    // Every other building may act and stands too far to: the walk over all would pass it by.
    model.FindNear(Context().PlayerModel->Position, Accuracy + 1.0f, _near);
    // The search reaches 4.5 units, one more than IsAtFront accepts; the exact test is left to
    // Execute.
    _candidates.clear();
    _candidates.insert(_candidates.end(), _near.begin(), _near.end());
    for (const int index : _recent) {
        // The binary search needs _near in ascending order; it keeps a building that is both near
        // and recent from being worked twice.
        if (!std::binary_search(_near.begin(), _near.end(), index)) {
            _candidates.push_back(index);
        }
    }
    // Appended indices break the order, and Execute must meet buildings in list order because a
    // waiting one ends the pass. Near 2, 7 and recent 4 give 2, 7, 4, sorted to 2, 4, 7; with
    // nothing appended the sort is skipped.
    if (_candidates.size() > _near.size()) {
        std::sort(_candidates.begin(), _candidates.end());
    }
}

// The commands are shared objects, so Building is set right before each Execute. Kinds without
// work here do nothing, though Execute still activates and reports an open bridge or well.
void InteractWithBuildingsCommand::Work(BuildingModel& building) {
    GameContext& context = Context();
    switch (building.Kind) {
    case BuildingKind::Sawmill:
        context.GetResourcesFromSawmillCommand->Building = &building;
        context.GetResourcesFromSawmillCommand->Execute();
        break;
    case BuildingKind::UpgradeShop:
        context.OpenUpgradeShop();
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
    // The limit is strict: after a report at 12, one at 17 is dropped and one at 17.1 is sent.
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
