/*
 * Keeps the pooled arrow entries in step with the tutorial model in two passes. The first
 * registers and places an entry for each dirty arrow; the second unregisters entries whose id the
 * model no longer knows. Both rely on the id written into the entry when it is registered.
 */
#include "scene/SyncTutorialArrowSceneEntriesCommand.h"

#include "loop/GameContext.h"
#include "loop/GameTags.h"
#include "models/GameTutorialModel.h"
#include "scene/TutorialArrowSceneEntry.h"
#include "scene/TutorialSceneEntriesGroup.h"

namespace {
constexpr int ArrowKind = 0;
}

void SyncTutorialArrowSceneEntriesCommand::Execute() {
    if (!Context().TutorialSceneEntriesGroup) {
        return;
    }
    PlaceDirtyArrows();
    RemoveStaleEntries();
}

void SyncTutorialArrowSceneEntriesCommand::PlaceDirtyArrows() {
    TutorialSceneEntriesGroup& group = *Context().TutorialSceneEntriesGroup;
    for (const auto& arrow : Context().TutorialModel->Arrows) {
        if (!arrow->IsDirty) {
            continue;
        }
        TutorialSceneEntry* entry = group.GetEntry(ArrowKind, arrow->Id);
        if (!entry) {
            entry = group.RegisterEntry(ArrowKind, arrow->Id, GameTags::TutorialArrow);
            // RemoveStaleEntries has only the entry to go by, so the arrow's id must be on it
            // before that pass runs.
            entry->Id = arrow->Id;
        }
        // An entry of another type is left where it is, yet the flag below is cleared all the
        // same.
        if (auto* arrowEntry = dynamic_cast<TutorialArrowSceneEntry*>(entry)) {
            arrowEntry->Place(arrow->Position);
        }
        arrow->IsDirty = false;
    }
}

void SyncTutorialArrowSceneEntriesCommand::RemoveStaleEntries() {
    TutorialSceneEntriesGroup& group = *Context().TutorialSceneEntriesGroup;
    const auto* entries = group.GetEntries(GameTags::TutorialArrow);
    if (!entries) {
        return;
    }
    // Unregistering removes the entry from this very list, so the one behind it is looked at only
    // on the next frame.
    for (std::size_t i = 0; i < entries->size(); ++i) {
        const int id = static_cast<TutorialSceneEntry*>((*entries)[i])->Id;
        // Asks the model by id rather than by flag, since a removed arrow is no longer in the list
        // to be marked dirty.
        if (!Context().TutorialModel->GetArrow(id)) {
            group.UnregisterEntry(ArrowKind, id);
        }
    }
}
