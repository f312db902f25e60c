/*
 * Goes through all building entries and shows the progress indicator of those that are not ready
 * and lie within Accuracy of a reference point. That point is the player, or what a free camera
 * looks at.
 */
#include "scene/SyncProgressIndicatorsWithSceneEntriesCommand.h"

#include "avatar/VirtualCameraController.h"
#include "loop/GameContext.h"
#include "models/GamePlayerModel.h"
#include "scene/BuildingSceneEntriesGroup.h"

Vec3 SyncProgressIndicatorsWithSceneEntriesCommand::ReferencePoint() const {
    const GamePlayerModel& player = *Context().PlayerModel;
    Vec3 point = player.Position;
    const VirtualCameraController* camera = Context().VirtualCamera();
    if (camera && camera->IsFree) {
        // Taking the offset away gives the point looked at: a camera at (10, 12, -8) with offset
        // (0, 12, -8) looks at (10, 0, 0). Only x and z are used; the height stays the player's.
        const Vec3 looked = camera->Position() - camera->InitialOffset;
        point.x = looked.x;
        point.z = looked.z;
    }
    return point;
}

void SyncProgressIndicatorsWithSceneEntriesCommand::Execute() {
    GameContext& context = Context();
    if (context.PlayerModel->Velocity.Magnitude() == 0.0f && context.State != GameState::FirstUpdate) {
        return;
    }
    if (!context.BuildingSceneEntriesGroup) {
        return;
    }
    const Vec3 point = ReferencePoint();
    for (BuildingSceneEntry* entry : context.BuildingSceneEntriesGroup->Entries()) {
        if (entry->IsReadyState()) {
            entry->HideProgressIndicator(true);
        } else if (Vec3::Distance(point, entry->ProgressIndicatorPosition()) <= Accuracy) {
            entry->ShowProgressIndicator(true);
        } else {
            entry->HideProgressIndicator(true);
        }
    }
}
