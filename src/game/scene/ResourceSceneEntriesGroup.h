#pragma once

#include "scene/ResourceSceneEntry.h"
#include "scene/StaticSceneEntriesGroup.h"

// Every placed resource (trees, chests) by kind and id.
class ResourceSceneEntriesGroup : public StaticSceneEntriesGroup<ResourceSceneEntry> {
protected:
    void Awake() override {
        StaticSceneEntriesGroup::Awake();
        RegisterPlacedEntries();
    }
    ResourceSceneEntry* LocateEntry(int kind, int id, std::string_view tag) override {
        return FindPlacedEntry(kind, id, tag);
    }
};
