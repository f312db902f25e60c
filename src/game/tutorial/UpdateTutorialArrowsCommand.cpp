/*
 * Keeps each live tutorial arrow at its target's current position. For every arrow the target is
 * looked up by type, kind and id, and the arrow is moved only when the point has changed enough.
 * An arrow at a resource is retired here as soon as digging starts. The dirty flag marks the
 * arrows whose position changed.
 */
#include "tutorial/UpdateTutorialArrowsCommand.h"

#include <fmt/format.h>

#include "engine/platform/Log.h"
#include "loop/GameContext.h"
#include "models/GameDropModel.h"
#include "models/GamePlayerModel.h"
#include "models/GameTutorialModel.h"
#include "tutorial/TutorialTargets.h"
#include "world/GameBuildingsModel.h"
#include "world/GameResourcesModel.h"

void UpdateTutorialArrowsCommand::Execute() {
    GameTutorialModel& tutorial = *Context().TutorialModel;
    for (std::size_t i = 0; i < tutorial.Arrows.size(); ++i) {
        TutorialArrow& arrow = *tutorial.Arrows[i];
        // An arrow retired by a phase switch or a dig is no longer shown: moving it would only make
        // the scene place and remove its entry again, and a lost target would be logged forever.
        if (!tutorial.IsArrowLive(arrow)) {
            continue;
        }
        // No point means the target is missing or the arrow was just disposed; either way it is
        // not touched again in this pass.
        if (std::optional<Vec3> point = TargetPoint(arrow)) {
            MoveTo(arrow, *point);
        }
    }
}

std::optional<Vec3> UpdateTutorialArrowsCommand::TargetPoint(TutorialArrow& arrow) const {
    GameContext& context = Context();
    switch (arrow.TargetType) {
    case TutorialTargetType::Building:
        if (const BuildingModel* building = FindBuilding(context, arrow.TargetKind, arrow.TargetId)) {
            return building->Position;
        }
        Context().GetWorld().Get<engine::Log>().Error(
            fmt::format("Missing tutorial arrow target building: {0}-{1}", BuildingKindName(arrow.TargetKind),
                        arrow.TargetId));
        return std::nullopt;
    case TutorialTargetType::Resource: {
        const ResourceModel* resource = FindResource(context, arrow.TargetKind, arrow.TargetId);
        if (resource == nullptr) {
            Context().GetWorld().Get<engine::Log>().Error(
                fmt::format("Missing tutorial arrow target resource: {0}-{1}",
                            ResourceKindName(arrow.TargetKind), arrow.TargetId));
            return std::nullopt;
        }
        // The first dig is enough: with 10 in total, the arrow goes at 9, while a DigResource
        // condition for the same resource waits for 0.
        if (resource->Amount.Value() < resource->TotalAmount.Value()) {
            context.TutorialModel->DisposeArrow(arrow.Id);
            return std::nullopt;
        }
        return resource->Position;
    }
    case TutorialTargetType::Drop:
        if (const DropModel* drop = FindPlacedDrop(context, arrow.TargetKind)) {
            // Looked up afresh on each run, so when the first drop of this kind is gone from the
            // list, the arrow moves on to the next one.
            return drop->PickupPosition;
        }
        Context().GetWorld().Get<engine::Log>().Error(fmt::format(
            "Missing tutorial arrow target drop: {0}-{1}", DropKindName(arrow.TargetKind), arrow.TargetId));
        return std::nullopt;
    case TutorialTargetType::Player:
        // The player moves, so this arrow follows along from run to run.
        return context.PlayerModel->Position;
    }
    return std::nullopt;
}

void UpdateTutorialArrowsCommand::MoveTo(TutorialArrow& arrow, Vec3 point) {
    // Distance is measured from the last accepted position, so small steps add up until they pass
    // Accuracy and are not lost. A still target leaves the flag untouched; it is only ever set
    // here, not cleared.
    if (Vec3::Distance(arrow.Position, point) > Accuracy) {
        arrow.Position = point;
        arrow.IsDirty = true;
    }
}
