#include "scene/SyncResourcesWithSceneEntriesCommand.h"

#include <typeinfo>

#include <fmt/format.h>

#include "audio/GameSoundIds.h"
#include "audio/GameSounds.h"
#include "audio/HapticFeedbackCommand.h"
#include "avatar/VirtualCameraController.h"
#include "engine/platform/Log.h"
#include "engine/scene/World.h"
#include "loop/GameContext.h"
#include "scene/ChestSceneEntry.h"
#include "scene/ResourceSceneEntriesGroup.h"
#include "scene/ScenePop.h"
#include "scene/TreeSceneEntry.h"
#include "world/GameResourcesModel.h"
#include "world/ResourceModel.h"

namespace {
// The fall, and a beat to see the stump, before a focus takes the camera away.
constexpr float FallWatchTime = TreeSceneEntry::FallDuration + 0.5f;
} // namespace

void SyncResourcesWithSceneEntriesCommand::PlayHitSounds(Vec3 position, int amountLeft) {
    GameSounds& sounds = *Context().Sounds;
    sounds.PlayAt(GameSoundIds::AxeHit, position);
    if (amountLeft <= 0) {
        sounds.PlayAt(GameSoundIds::TreeEmptied, position);
    }
}

void SyncResourcesWithSceneEntriesCommand::Execute() {
    GameContext& context = Context();
    const ResourceSceneEntriesGroup* group = context.ResourceSceneEntriesGroup;
    if (!_hiddenEntriesHidden) {
        HideEntriesOfHiddenResources();
        _hiddenEntriesHidden = true;
    }
    GameResourcesModel& model = *context.ResourcesModel;
    const std::vector<ResourceModel*>& resources = model.GetResources();
    // The flagged ones, in the world's order.
    model.TakeDirty([&](int index) {
        ResourceModel* resource = resources[static_cast<std::size_t>(index)];
        // A hidden resource keeps its flag until it is revealed; the reveal flags it again, which
        // brings it back here.
        if (!resource->IsVisible || !resource->IsDirty) {
            return;
        }
        ResourceSceneEntry* entry =
            group ? group->GetEntry(static_cast<int>(resource->Kind), resource->Id) : nullptr;
        const int amount = resource->Amount.Value();
        const int total = resource->TotalAmount.Value();
        // Hidden at the start, so shown again only when revealed.
        bool revealed = entry && !entry->IsVisible();
        if (entry && typeid(*entry) == typeid(TreeSceneEntry)) {
            auto* tree = static_cast<TreeSceneEntry*>(entry);
            tree->SetIsVisible(true);
            tree->UpdateGrade(amount, total);
            tree->Shake();
            // A tutorial focus that comes with the last hit lets the fall be seen first.
            if (VirtualCameraController* camera = context.VirtualCamera(); camera && tree->IsFalling()) {
                camera->HoldFocusUntil(context.GetWorld().Time().time + FallWatchTime);
            }
            // A tree that has just grown back to full gives no tick.
            if (amount < total) {
                context.HapticFeedbackCommand->Execute();
                PlayHitSounds(entry->GetTransform().Position(), amount);
            }
        } else if (entry && typeid(*entry) == typeid(ChestSceneEntry)) {
            entry->SetIsVisible(amount > 0);
            revealed = revealed && amount > 0;
            // Worded on the stack: chests are emptied all through the game.
            char line[64];
            const auto written =
                fmt::format_to_n(line, sizeof(line), "Chest visibility changed: {0}", amount);
            Context().GetWorld().Get<engine::Log>().Message(
                std::string_view(line, std::min(written.size, sizeof(line))));
            context.HapticFeedbackCommand->Execute();
            PlayHitSounds(entry->GetTransform().Position(), amount);
        }
        if (revealed) {
            ScenePop::PopIn(entry->Object());
        }
        resource->IsDirty = false;
    });
}

// Nothing hides a resource once the world shows it, so hiding the hidden ones once, before any is
// shown, keeps every unrevealed tree and chest out of sight (and out of the avatar's way).
void SyncResourcesWithSceneEntriesCommand::HideEntriesOfHiddenResources() {
    const ResourceSceneEntriesGroup* group = Context().ResourceSceneEntriesGroup;
    if (!group) {
        return;
    }
    for (ResourceModel* resource : Context().ResourcesModel->GetResources()) {
        if (resource->IsVisible) {
            continue;
        }
        if (ResourceSceneEntry* entry = group->GetEntry(static_cast<int>(resource->Kind), resource->Id)) {
            entry->SetIsVisible(false);
        }
    }
}
