#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"

using namespace engine;

namespace {

// Counts its own destruction and, when given a victim, destroys that object as it goes.
class Doomed : public Behaviour {
public:
    explicit Doomed(int* destroyed, GameObject* victim = nullptr) : _destroyed(destroyed), _victim(victim) {}

protected:
    void OnDestroy() override {
        ++*_destroyed;
        if (_victim) {
            GetWorld().Destroy(*_victim);
        }
    }

private:
    int* _destroyed;
    GameObject* _victim;
};

// A scene of one object whose destruction is counted.
void RegisterCountedScene(World& world, const char* name, int* destroyed) {
    world.RegisterScene(name,
                        [destroyed](World& w) { w.CreateObject("keeper").AddComponent<Doomed>(destroyed); });
}

TEST(WorldDestructionTest, AnObjectQueuedAndThenTakenByASceneChangeIsNotDestroyedAgain) {
    // Outside a frame, then from an OnDestroy while the scene is being replaced inside one: either
    // way the queued object is gone before the queue is worked, and the new scene must be spared.
    for (bool fromOnDestroy : {false, true}) {
        SCOPED_TRACE(fromOnDestroy ? "queued by OnDestroy during the scene change"
                                   : "queued before the load");
        // Declared before the world, whose shutdown still counts the new scene's object.
        int oldDestroyed = 0;
        int newDestroyed = 0;
        World world;
        RegisterCountedScene(world, "next", &newDestroyed);
        GameObject& victim = world.CreateObject("victim");
        victim.AddComponent<Doomed>(&oldDestroyed);
        if (fromOnDestroy) {
            // Roots go from the last one back, so the destroyer goes before its victim.
            world.CreateObject("destroyer").AddComponent<Doomed>(&oldDestroyed, &victim);
            world.Step(0.1f);
            world.LoadScene("next");
        } else {
            world.Destroy(victim);
            world.LoadScene("next");
        }
        EXPECT_EQ(oldDestroyed, fromOnDestroy ? 2 : 1);
        world.Step(0.1f);
        world.Step(0.1f);
        EXPECT_EQ(newDestroyed, 0) << "the new scene's object was destroyed through a stale queue entry";
        ASSERT_EQ(world.Roots().size(), 1u);
        EXPECT_EQ(world.Roots()[0]->Name(), "keeper");
    }
}

// Leaves its dying parent as it goes, as an effect that plays on after its owner is gone.
class Detacher : public Behaviour {
protected:
    void OnDestroy() override { GetGameObject().SetParent(nullptr); }
};

TEST(WorldDestructionTest, AChildLeavingItsDyingParentDoesNotSpareTheNextChild) {
    World world;
    int destroyed = 0;
    GameObject& parent = world.CreateObject("parent");
    world.CreateObject("leaver", &parent).AddComponent<Detacher>();
    world.CreateObject("sibling", &parent).AddComponent<Doomed>(&destroyed);
    world.Step(0.1f);

    world.Destroy(parent);
    world.Step(0.1f);
    EXPECT_EQ(destroyed, 1) << "the sibling after the leaver was freed without being destroyed";
    world.Step(0.1f);
}

} // namespace
