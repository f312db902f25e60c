/*
 * Carries the drop model's lists into pooled scene entries, one pass per list: placed, picked up,
 * disposed. Kind and id together name the entry in all three passes. They share the IsDirty flag,
 * which a pass clears as it takes a drop up, so a later stage is noticed only if the flag is set
 * again. The model cleans its disposed drops up only after all the passes have gone through.
 */
#include "scene/SyncDropWithSceneEntriesCommand.h"

#include "audio/GameSoundIds.h"
#include "audio/GameSounds.h"
#include "avatar/PlayerController.h"
#include "loop/GameContext.h"
#include "loop/GameTags.h"
#include "models/GameDropModel.h"
#include "scene/DropSceneEntriesGroup.h"

std::string_view SyncDropWithSceneEntriesCommand::DropKindToTag(DropKind kind) {
    switch (kind) {
    case DropKind::Wood:
        return GameTags::DropWood;
    case DropKind::WoodPack:
        return GameTags::DropWoodPack;
    case DropKind::Chest:
        return GameTags::DropChest;
    case DropKind::GoldenAxe:
        return GameTags::DropGoldenAxe;
    case DropKind::LongAxe:
        return GameTags::DropLongAxe;
    case DropKind::Coin:
        break;
    }
    return {};
}

void SyncDropWithSceneEntriesCommand::Execute() {
    GameContext& context = Context();
    if (!context.DropSceneEntriesGroup) {
        return;
    }
    // Read once per frame, so all drops picked up in this frame dash to the same point; without an
    // avatar that point is the origin.
    const Vec3 target = context.PlayerController ? context.PlayerController->CenterPosition() : Vec3{};
    SyncPlaced();
    if (!SyncPickedUp(target)) {
        return;
    }
    // Needs Kind and Id from DisposedDrop, so it has to come before the model cleans that list up.
    SyncDisposed();
    context.DropModel->CleanUpDisposedDrop();
}

void SyncDropWithSceneEntriesCommand::SyncPlaced() {
    DropSceneEntriesGroup& group = *Context().DropSceneEntriesGroup;
    for (const auto& drop : Context().DropModel->PlacedDrop) {
        if (!drop->IsDirty) {
            continue;
        }
        // Cleared ahead of the checks below, so a drop that already has an entry or has no tag is
        // looked at once, not on every frame.
        drop->IsDirty = false;
        const int kind = static_cast<int>(drop->Kind);
        if (group.GetEntry(kind, drop->Id)) {
            continue;
        }
        const std::string_view tag = DropKindToTag(drop->Kind);
        // The game never places such drop, but a progress file can hold any kind; no pool has
        // entries for it, so it stays unseen rather than stopping the game on every start.
        if (tag.empty()) {
            continue;
        }
        DropSceneEntry* entry = group.RegisterEntry(kind, drop->Id, tag);
        entry->SetPosition(drop->SpawnPosition);
        entry->Jump(drop->SpawnPosition, drop->PickupPosition, PlaceJumpDuration, PlaceJumpHeight);
    }
}

bool SyncDropWithSceneEntriesCommand::SyncPickedUp(Vec3 target) {
    DropSceneEntriesGroup& group = *Context().DropSceneEntriesGroup;
    for (const auto& drop : Context().DropModel->PickedUpDrop) {
        if (!drop->IsDirty) {
            continue;
        }
        // Cleared before the lookup: a drop without an entry ends this frame's pass, but the next
        // frame gets past it to the drops behind.
        drop->IsDirty = false;
        DropSceneEntry* entry = group.GetEntry(static_cast<int>(drop->Kind), drop->Id);
        if (!entry) {
            return false;
        }
        entry->Jump(drop->PickupPosition, target, PickupDashDuration, 0.0f);
        Context().Sounds->PlayAt(GameSoundIds::WoodPickup, drop->PickupPosition);
    }
    return true;
}

void SyncDropWithSceneEntriesCommand::SyncDisposed() {
    DropSceneEntriesGroup& group = *Context().DropSceneEntriesGroup;
    for (const auto& drop : Context().DropModel->DisposedDrop) {
        if (!drop->IsDirty) {
            continue;
        }
        drop->IsDirty = false;
        group.UnregisterEntry(static_cast<int>(drop->Kind), drop->Id);
    }
}
