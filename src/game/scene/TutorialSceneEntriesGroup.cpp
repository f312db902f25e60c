/*
 * Registers a builder for each tutorial tag, arrow and path, once the base group's own Awake has
 * run.
 */
#include "scene/TutorialSceneEntriesGroup.h"

#include "loop/GameTags.h"
#include "scene/TutorialArrowSceneEntry.h"
#include "scene/TutorialPathSceneEntry.h"

void TutorialSceneEntriesGroup::Awake() {
    PooledSceneEntriesGroup::Awake();
    RegisterBuilder<&SceneEntryFactory::CreateTutorialArrowEntry>(GameTags::TutorialArrow);
    RegisterBuilder<&SceneEntryFactory::CreateTutorialPathEntry>(GameTags::TutorialPath);
}
