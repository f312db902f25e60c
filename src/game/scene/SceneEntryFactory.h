#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class DropSceneEntry;
class TutorialArrowSceneEntry;
class TutorialPathSceneEntry;

// The templates of the entries made at run time. Each operation clones its template at the origin,
// unrotated, as a child of `container`, and returns the entry on the copy.
class SceneEntryFactory : public engine::Behaviour {
public:
    // Each drop template carries its pool's tag as its engine tag ("DropWood", …).
    struct Prototypes {
        const engine::GameObject* dropWood = nullptr;
        const engine::GameObject* dropWoodPack = nullptr;
        const engine::GameObject* dropCoin = nullptr;
        const engine::GameObject* dropChest = nullptr;
        const engine::GameObject* dropGoldenAxe = nullptr;
        const engine::GameObject* dropLongAxe = nullptr;
        const engine::GameObject* tutorialArrow = nullptr;
        const engine::GameObject* tutorialPath = nullptr;
    };
    void SetPrototypes(Prototypes prototypes) { _prototypes = prototypes; }
    const Prototypes& GetPrototypes() const { return _prototypes; }

    DropSceneEntry* CreateDropWoodEntry(engine::GameObject& container) const;
    DropSceneEntry* CreateDropWoodPackEntry(engine::GameObject& container) const;
    DropSceneEntry* CreateDropCoinEntry(engine::GameObject& container) const;
    DropSceneEntry* CreateDropChestEntry(engine::GameObject& container) const;
    DropSceneEntry* CreateDropGoldenAxeEntry(engine::GameObject& container) const;
    DropSceneEntry* CreateDropLongAxeEntry(engine::GameObject& container) const;
    TutorialArrowSceneEntry* CreateTutorialArrowEntry(engine::GameObject& container) const;
    TutorialPathSceneEntry* CreateTutorialPathEntry(engine::GameObject& container) const;

private:
    template <typename T> T* Create(const engine::GameObject* prototype, engine::GameObject& container) const;

    Prototypes _prototypes;
};
