#pragma once

#include "scene/DropSceneEntry.h"
#include "scene/PooledSceneEntriesGroup.h"

// The drop flying through the world: wood, wood packs, coins, chests and the timed axes.
class DropSceneEntriesGroup : public PooledSceneEntriesGroup<DropSceneEntry> {
protected:
    void Awake() override;
};
