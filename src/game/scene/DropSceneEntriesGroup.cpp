/*
 * Registers, after the base class's Awake, the factory method that builds the entry for each drop
 * tag. The built object must carry the same engine tag, since DropSceneEntry reports that as its
 * pool key.
 */
#include "scene/DropSceneEntriesGroup.h"

#include "loop/GameTags.h"

void DropSceneEntriesGroup::Awake() {
    PooledSceneEntriesGroup::Awake();
    RegisterBuilder<&SceneEntryFactory::CreateDropWoodEntry>(GameTags::DropWood);
    RegisterBuilder<&SceneEntryFactory::CreateDropWoodPackEntry>(GameTags::DropWoodPack);
    RegisterBuilder<&SceneEntryFactory::CreateDropCoinEntry>(GameTags::DropCoin);
    RegisterBuilder<&SceneEntryFactory::CreateDropChestEntry>(GameTags::DropChest);
    RegisterBuilder<&SceneEntryFactory::CreateDropGoldenAxeEntry>(GameTags::DropGoldenAxe);
    RegisterBuilder<&SceneEntryFactory::CreateDropLongAxeEntry>(GameTags::DropLongAxe);
}
