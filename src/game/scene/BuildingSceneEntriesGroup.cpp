/*
 * Registers the placed buildings when the group wakes and answers lookups by kind, id and tag from
 * that register. The base class wakes first, then the entries are registered, and LocateEntry
 * relies on both having happened. The authoring commands do not use the register: they walk the
 * objects under the group each time.
 */
#include "scene/BuildingSceneEntriesGroup.h"

#include <vector>

#include "world/BuildingKind.h"

void BuildingSceneEntriesGroup::Awake() {
    StaticSceneEntriesGroup::Awake();
    RegisterPlacedEntries();
}

BuildingSceneEntry* BuildingSceneEntriesGroup::LocateEntry(int kind, int id, std::string_view tag) {
    return FindPlacedEntry(kind, id, tag);
}

void BuildingSceneEntriesGroup::AlignAllIslandsByYAxis() {
    engine::GameObject* islands = GetGameObject().Find("[Islands]");
    if (!islands) {
        return;
    }
    for (const auto& island : islands->Children()) {
        if (island->Name() == "MainIsland") {
            continue;
        }
        Vec3 local = island->GetTransform().LocalPosition();
        // The island keeps its x and z while its direct children lose their whole offset: an
        // island at {3, 2, 5} moves to {3, 0, 5} and its parts sit at {0, 0, 0} within it.
        island->GetTransform().SetLocalPosition({local.x, 0.0f, local.z});
        for (const auto& part : island->Children()) {
            part->GetTransform().SetLocalPosition({});
        }
    }
}

void BuildingSceneEntriesGroup::SetAllReady() {
    std::vector<BuildingSceneEntry*> entries;
    GetGameObject().GetComponentsInChildren(entries, true);
    for (BuildingSceneEntry* entry : entries) {
        entry->SetReadyState();
    }
}

void BuildingSceneEntriesGroup::SetAllInProgressExceptMainIsland() {
    std::vector<BuildingSceneEntry*> entries;
    GetGameObject().GetComponentsInChildren(entries, true);
    for (BuildingSceneEntry* entry : entries) {
        // The id alone does not single out the main island, because ids count within a kind and a
        // bridge may be number 1 too.
        if (entry->Id() == 1 && entry->Kind() == static_cast<int>(BuildingKind::Island)) {
            entry->SetReadyState();
        } else {
            entry->SetInProgressState();
        }
    }
}
