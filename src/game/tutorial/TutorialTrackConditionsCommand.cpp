/*
 * Marks the active phase's conditions as they come true, by polling the resource, building, drop
 * and player models. A mark is kept: once satisfied, a condition is not tested again, even if the
 * state behind it changes back. TutorialSwitchPhaseCommand reads the marks to decide when the
 * phase may end.
 */
#include "tutorial/TutorialTrackConditionsCommand.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/platform/Log.h"
#include "loop/GameContext.h"
#include "models/GameDropModel.h"
#include "models/GamePlayerModel.h"
#include "models/GameTutorialModel.h"
#include "tutorial/TutorialTargets.h"
#include "world/GameBuildingsModel.h"
#include "world/GameResourcesModel.h"

void TutorialTrackConditionsCommand::Execute() {
    TutorialPhase* phase = Context().TutorialModel->ActivePhase;
    if (phase == nullptr) {
        return;
    }
    for (TutorialCondition& condition : phase->Conditions) {
        if (!condition.IsSatisfied && IsSatisfied(condition)) {
            condition.MarkSatisfied();
        }
    }
}

bool TutorialTrackConditionsCommand::IsSatisfied(const TutorialCondition& condition) const {
    GameContext& context = Context();
    switch (condition.Kind) {
    case TutorialConditionKind::DigResource: {
        const ResourceModel* resource = FindResource(context, condition.TargetKind, condition.TargetId);
        if (resource == nullptr) {
            Context().GetWorld().Get<engine::Log>().Error(
                fmt::format("Missing tutorial condition target resource: {0}-{1}",
                            ResourceKindName(condition.TargetKind), condition.TargetId));
            // Counting a missing target as met lets the phase go on, and the mark that follows
            // keeps the error from being logged on every run.
            return true;
        }
        // The resource must be fully dug out; one with 1 left does not count.
        return resource->Amount.Value() <= 0;
    }
    case TutorialConditionKind::OpenBuilding: {
        const BuildingModel* building = FindBuilding(context, condition.TargetKind, condition.TargetId);
        if (building == nullptr) {
            Context().GetWorld().Get<engine::Log>().Error(
                fmt::format("Missing tutorial condition target building: {0}-{1}",
                            BuildingKindName(condition.TargetKind), condition.TargetId));
            return true;
        }
        return building->IsOpen;
    }
    case TutorialConditionKind::PickupDrop: {
        // Looks through the drops already picked up, so one taken before this phase began also
        // satisfies it. The condition's id is not compared.
        const auto& pickedUp = context.DropModel->PickedUpDrop;
        return std::any_of(pickedUp.begin(), pickedUp.end(), [&](const auto& drop) {
            return static_cast<int>(drop->Kind) == condition.TargetKind;
        });
    }
    case TutorialConditionKind::AchieveLevel:
        // Here TargetId carries the level to reach: with 3, levels 3 and above pass.
        return context.PlayerModel->Level.Value() >= condition.TargetId;
    }
    return false;
}
