/*
 * Copies the target's position and rotation onto its own transform, or leaves it alone without a
 * target.
 */
#include "scene/WorldPlacementProxy.h"

void WorldPlacementProxy::ApplyTargetWorldPlacement() {
    if (!_target) {
        return;
    }
    GetTransform().SetPosition(_target->GetTransform().Position());
    GetTransform().SetRotation(_target->GetTransform().Rotation());
}
