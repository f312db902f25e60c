#pragma once

#include "scene/PooledSceneEntriesGroup.h"
#include "scene/TutorialSceneEntry.h"

// The tutorial's arrows (and paths) in the world, keyed by kind 0 and the arrow's id.
class TutorialSceneEntriesGroup : public PooledSceneEntriesGroup<TutorialSceneEntry> {
protected:
    void Awake() override;
};
