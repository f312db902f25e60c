/*
 * Turns a tutorial action's target into a world point and asks the virtual camera to focus on it.
 * The target type decides which model is searched and how the plain kind number is read. A failed
 * lookup is logged and leaves the camera alone, and the caller still counts the action as done, so
 * it is not retried. TargetAction must be set before Execute.
 */
#include "tutorial/TutorialFocusCameraCommand.h"

#include <fmt/format.h>

#include "avatar/VirtualCameraController.h"
#include "engine/platform/Log.h"
#include "loop/GameContext.h"
#include "models/GameDropModel.h"
#include "models/GamePlayerModel.h"
#include "tutorial/TutorialTargets.h"
#include "world/GameBuildingsModel.h"
#include "world/GameResourcesModel.h"

void TutorialFocusCameraCommand::Execute() {
    // The lookup comes before the camera check, so a missing target is logged even when there is
    // no camera.
    std::optional<Vec3> point = FindTargetPoint(*TargetAction);
    VirtualCameraController* camera = Context().VirtualCamera();
    if (point && camera != nullptr) {
        camera->FocusOnPoint(*point, TargetAction->Duration);
    }
}

std::optional<Vec3> TutorialFocusCameraCommand::FindTargetPoint(const TutorialAction& action) const {
    GameContext& context = Context();
    switch (action.TargetType) {
    case TutorialTargetType::Resource:
        if (const ResourceModel* resource = FindResource(context, action.TargetKind, action.TargetId)) {
            // The position is copied at this moment; the camera is given a point, not the object
            // to follow.
            return resource->Position;
        }
        Context().GetWorld().Get<engine::Log>().Error(
            fmt::format("Missing tutorial focus camera target resource: {0}, {1}",
                        ResourceKindName(action.TargetKind), action.TargetId));
        return std::nullopt;
    case TutorialTargetType::Building:
        if (const BuildingModel* building = FindBuilding(context, action.TargetKind, action.TargetId)) {
            return building->Position;
        }
        Context().GetWorld().Get<engine::Log>().Error(
            fmt::format("Missing tutorial focus camera target building: {0}, {1}",
                        BuildingKindName(action.TargetKind), action.TargetId));
        return std::nullopt;
    case TutorialTargetType::Drop:
        // The same drop an arrow would point at: the first lying item of that kind.
        if (const DropModel* drop = FindPlacedDrop(context, action.TargetKind)) {
            return drop->PickupPosition;
        }
        // The id appears only in the message; the search above goes by kind alone.
        Context().GetWorld().Get<engine::Log>().Error(
            fmt::format("Missing tutorial focus camera target drop: {0}, {1}",
                        DropKindName(action.TargetKind), action.TargetId));
        return std::nullopt;
    case TutorialTargetType::Player:
        // The player needs no lookup, so kind and id are ignored.
        return context.PlayerModel->Position;
    }
    return std::nullopt;
}
