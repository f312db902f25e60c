/*
 * Restores cut trees to their full amount in one step, not gradually. The resources model picks
 * the indices to visit, and each is checked again here before its cooldown is compared.
 */
#include "gameplay/RenewResourcesCommand.h"

#include "loop/GameContext.h"
#include "world/GameResourcesModel.h"
#include "world/ResourceModel.h"

void RenewResourcesCommand::Execute() {
    const float tick = Context().Tick();
    GameResourcesModel& model = *Context().ResourcesModel;
    const std::vector<ResourceModel*>& resources = model.GetResources();
    // Only a tree below its full amount can renew; the model keeps those.
    model.VisitRenewing([&](int index) {
        ResourceModel* resource = resources[static_cast<std::size_t>(index)];
        if (!resource->IsVisible || resource->Kind != ResourceKind::Tree ||
            resource->Amount.Value() >= resource->TotalAmount.Value()) {
            return;
        }
        // A tree last modified at 20 with a cooldown of 30 is refilled from tick 50 on.
        if (tick >= resource->LastModifyTime + resource->RenewResourceCouldown) {
            resource->Amount = resource->TotalAmount.Value();
            resource->LastModifyTime = tick;
            // Set only on an actual refill, so waiting trees are not marked as changed every
            // frame.
            resource->IsDirty = true;
        }
    });
}
