#pragma once

#include "scene/BuildingSceneEntry.h"
#include "scene/StaticSceneEntriesGroup.h"

// Every placed building (islands, bridges, wells, shops, sawmills) by kind and id. An island and a
// plain building of equal kind and id are told apart by their tags.
class BuildingSceneEntriesGroup : public StaticSceneEntriesGroup<BuildingSceneEntry> {
public:
    // Authoring commands (never called by the game).
    // Puts every island but "MainIsland" under "[Islands]" on height 0 and its parts on its origin.
    void AlignAllIslandsByYAxis();
    void SetAllReady();
    // Only the main island (Island 1) is ready.
    void SetAllInProgressExceptMainIsland();

protected:
    void Awake() override;
    BuildingSceneEntry* LocateEntry(int kind, int id, std::string_view tag) override;
};
