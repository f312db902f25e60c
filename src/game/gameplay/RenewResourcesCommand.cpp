/*
 * Refills cut trees in one step instead of gradually, by comparing the clock with each tree's last
 * change.
 */
#include "gameplay/RenewResourcesCommand.h"

#include "loop/GameContext.h"
#include "world/GameResourcesModel.h"
#include "world/ResourceModel.h"

void RenewResourcesCommand::Execute() {
    const float tick = Context().Tick();
    for (ResourceModel* resource : Context().ResourcesModel->GetResources()) {
        // Full trees are skipped, so they are not marked dirty again every frame.
        if (!resource->IsVisible || resource->Kind != ResourceKind::Tree ||
            resource->Amount.Value() >= resource->TotalAmount.Value()) {
            continue;
        }
        if (tick >= resource->LastModifyTime + resource->RenewResourceCouldown) {
            resource->Amount = resource->TotalAmount.Value();
            resource->LastModifyTime = tick;
            resource->IsDirty = true;
        }
    }
}
