/*
 * Makes scene entries by cloning prototype objects into a container and returning the wanted
 * component of the clone. The public creators only pick a prototype and a type; Create does the
 * cloning and the checks. A pooled group can take a creator as a template argument, so they share
 * one signature: a container reference in, an entry pointer out.
 */
#include "scene/SceneEntryFactory.h"

#include <fmt/format.h>

#include "core/GameError.h"
#include "engine/scene/World.h"
#include "scene/DropSceneEntry.h"
#include "scene/TutorialArrowSceneEntry.h"
#include "scene/TutorialPathSceneEntry.h"

// Throws instead of returning null, so a caller always gets a usable entry. The template is
// defined here, so a new kind of entry needs its own creator in this place.
template <typename T>
T* SceneEntryFactory::Create(const engine::GameObject* prototype, engine::GameObject& container) const {
    if (!prototype) {
        throw GameError("Missing scene entry template");
    }
    engine::GameObject& copy = GetWorld().Instantiate(*prototype, Vec3{}, Quat::Identity(), &container);
    // The component is looked up on the clone, not the prototype, so the caller never gets hold of
    // the shared template.
    T* entry = copy.GetComponent<T>();
    if (!entry) {
        throw GameError(
            fmt::format("Scene entry template {0} carries no entry of its kind", prototype->Name()));
    }
    return entry;
}

// The six drop creators return the same type, so Create cannot notice a drop prototype assigned to
// the wrong slot.
DropSceneEntry* SceneEntryFactory::CreateDropWoodEntry(engine::GameObject& container) const {
    return Create<DropSceneEntry>(_prototypes.dropWood, container);
}
DropSceneEntry* SceneEntryFactory::CreateDropWoodPackEntry(engine::GameObject& container) const {
    return Create<DropSceneEntry>(_prototypes.dropWoodPack, container);
}
DropSceneEntry* SceneEntryFactory::CreateDropCoinEntry(engine::GameObject& container) const {
    return Create<DropSceneEntry>(_prototypes.dropCoin, container);
}
DropSceneEntry* SceneEntryFactory::CreateDropChestEntry(engine::GameObject& container) const {
    return Create<DropSceneEntry>(_prototypes.dropChest, container);
}
DropSceneEntry* SceneEntryFactory::CreateDropGoldenAxeEntry(engine::GameObject& container) const {
    return Create<DropSceneEntry>(_prototypes.dropGoldenAxe, container);
}
DropSceneEntry* SceneEntryFactory::CreateDropLongAxeEntry(engine::GameObject& container) const {
    return Create<DropSceneEntry>(_prototypes.dropLongAxe, container);
}
TutorialArrowSceneEntry* SceneEntryFactory::CreateTutorialArrowEntry(engine::GameObject& container) const {
    return Create<TutorialArrowSceneEntry>(_prototypes.tutorialArrow, container);
}
TutorialPathSceneEntry* SceneEntryFactory::CreateTutorialPathEntry(engine::GameObject& container) const {
    return Create<TutorialPathSceneEntry>(_prototypes.tutorialPath, container);
}
