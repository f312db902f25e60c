/*
 * Carries changed resource amounts over to the trees and chests in the scene. Each run goes
 * through the resources, looks up the scene entry of every visible and dirty one by kind and id,
 * updates it according to its class, and then clears the dirty flag.
 */
#include "scene/SyncResourcesWithSceneEntriesCommand.h"

#include <typeinfo>

#include <fmt/format.h>

#include "audio/HapticFeedbackCommand.h"
#include "engine/platform/Log.h"
#include "loop/GameContext.h"
#include "scene/ChestSceneEntry.h"
#include "scene/ResourceSceneEntriesGroup.h"
#include "scene/TreeSceneEntry.h"

void SyncResourcesWithSceneEntriesCommand::Execute() {
    GameContext& context = Context();
    const ResourceSceneEntriesGroup* group = context.ResourceSceneEntriesGroup;
    for (ResourceModel* resource : context.ResourcesModel->GetResources()) {
        // A hidden resource keeps its flag until it is revealed.
        if (!resource->IsVisible || !resource->IsDirty) {
            continue;
        }
        ResourceSceneEntry* entry =
            group ? group->GetEntry(static_cast<int>(resource->Kind), resource->Id) : nullptr;
        const int amount = resource->Amount.Value();
        const int total = resource->TotalAmount.Value();
        // typeid matches the exact class, which makes the static_cast below valid; an entry of a
        // class derived from TreeSceneEntry would not take this branch.
        if (entry && typeid(*entry) == typeid(TreeSceneEntry)) {
            auto* tree = static_cast<TreeSceneEntry*>(entry);
            // With 4 grades, an amount of 3 out of 10 gives 1.2, rounded up to 2 grades shown.
            tree->UpdateGrade(amount, total);
            tree->Shake();
            // A tree that has just grown back to full gives no tick.
            if (amount < total) {
                context.HapticFeedbackCommand->Execute();
            }
        } else if (entry && typeid(*entry) == typeid(ChestSceneEntry)) {
            // A chest disappears at 0 and comes back once its amount is above 0.
            entry->SetIsVisible(amount > 0);
            Context().GetWorld().Get<engine::Log>().Message(
                fmt::format("Chest visibility changed: {0}", amount));
            context.HapticFeedbackCommand->Execute();
        }
        resource->IsDirty = false;
    }
}
