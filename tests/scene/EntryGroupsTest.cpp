/*
 * Exercises the building and drop groups on small hand-built scenes. The building tests place
 * entries under an inactive root, add and validate the group, and then either activate the root,
 * which registers the placed entries, or call the authoring commands directly. The drop test wires
 * a factory, a pool and a group together and follows one entry from registration to the pool and
 * back, until a changed tag ends its life.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "scene/BuildingSceneEntriesGroup.h"
#include "scene/DropSceneEntriesGroup.h"
#include "scene/IslandSceneEntry.h"

using engine::GameObject;
using engine::World;

namespace {

// A group object with its placed buildings; the group comes to life when the test activates it.
class BuildingGroupTest : public ::testing::Test {
protected:
    // The root must be inactive before anything is placed, because activating it is the step that
    // registers the entries.
    void SetUp() override { groups.SetActive(false); }
    template <typename T> T& Place(GameObject& parent, const char* name, int kind, int id) {
        GameObject& object = world.CreateObject(name, &parent);
        auto& entry = object.AddComponent<T>();
        entry.Configure(kind, id,
                        {&world.CreateObject("InProgressState", &object),
                         &world.CreateObject("ReadyState", &object), nullptr});
        entry.OnValidate();
        return entry;
    }
    // Call this after the last Place, so that validation sees all the placed entries.
    BuildingSceneEntriesGroup& Group() {
        auto& group = groups.AddComponent<BuildingSceneEntriesGroup>();
        group.OnValidate();
        return group;
    }

    // The world is declared first because the two references below are initialised from it.
    World world;
    GameObject& groups = world.CreateObject("SceneEntriesGroup");
    GameObject& islands = world.CreateObject("[Islands]", &groups);
};

TEST_F(BuildingGroupTest, AnIslandAndABuildingOfEqualKindAndIdAreToldApartByTag) {
    auto& island = Place<IslandSceneEntry>(islands, "MainIsland", 0, 1);
    auto& building = Place<BuildingSceneEntry>(groups, "Odd", 0, 2);
    // Both entries use kind 0 and differ by id, so they share one key space for GetEntry while
    // each tag keeps a list of its own.
    auto& group = Group();
    groups.SetActive(true);
    EXPECT_EQ(group.GetEntry(0, 1), &island);
    EXPECT_EQ(group.GetEntry(0, 2), &building);
    EXPECT_EQ(group.GetEntries("Island")->size(), 1u);
    EXPECT_EQ(group.GetEntries("Building")->size(), 1u);
    EXPECT_EQ(island.Object().Tag(), "Island");
}

TEST_F(BuildingGroupTest, TwoPlacedEntriesWithTheSameKeyStopTheCreationStep) {
    Place<BuildingSceneEntry>(groups, "First", 4, 1);
    Place<BuildingSceneEntry>(groups, "Second", 4, 1);
    Place<BuildingSceneEntry>(groups, "Third", 4, 2);
    auto& group = Group();
    // Registration runs in placement order: First takes 4-1, Second throws on the same key, and
    // the error leaves SetActive before Third is reached.
    EXPECT_THROW(groups.SetActive(true), GameError);
    EXPECT_EQ(group.GetEntry(4, 2), nullptr) << "entries after the duplicate stay unregistered";
}

TEST_F(BuildingGroupTest, AuthoringCommandsAlignIslandsAndSetTheLooks) {
    auto& main = Place<IslandSceneEntry>(islands, "MainIsland", 0, 1);
    main.Object().GetTransform().SetLocalPosition({0, 3, 0});
    auto& second = Place<IslandSceneEntry>(islands, "Island2", 0, 2);
    second.Object().GetTransform().SetLocalPosition({14, 2, 1});
    second.GetLooks().readyState->GetTransform().SetLocalPosition({1, 1, 1});
    auto& group = Group();
    // Aligning sets the height of the other islands to 0, not to the main island's 3, and keeps x
    // and z: (14, 2, 1) becomes (14, 0, 1). It also moves the ready look back to its parent's
    // origin.
    group.AlignAllIslandsByYAxis();
    EXPECT_EQ(main.Object().GetTransform().LocalPosition(), (Vec3{0, 3, 0}));
    EXPECT_EQ(second.Object().GetTransform().LocalPosition(), (Vec3{14, 0, 1}));
    EXPECT_EQ(second.GetLooks().readyState->GetTransform().LocalPosition(), (Vec3{}));

    group.SetAllInProgressExceptMainIsland();
    EXPECT_TRUE(main.IsReadyState());
    EXPECT_FALSE(second.IsReadyState());
    group.SetAllReady();
    EXPECT_TRUE(second.IsReadyState());
}

TEST(DropGroupTest, AnEntryOfATagWithoutABuilderIsDestroyedWhenUnregistered) {
    World world;
    GameObject& groups = world.CreateObject("SceneEntriesGroup");
    groups.SetActive(false);
    GameObject& woodTemplate = world.CreateAsset("Wood");
    woodTemplate.SetTag("DropWood");
    woodTemplate.AddComponent<DropSceneEntry>();
    auto& factory = groups.AddComponent<SceneEntryFactory>();
    SceneEntryFactory::Prototypes prototypes;
    // One template fills all six prototype slots, as only DropWood is requested here.
    prototypes.dropWood = prototypes.dropWoodPack = prototypes.dropCoin = &woodTemplate;
    prototypes.dropChest = prototypes.dropGoldenAxe = prototypes.dropLongAxe = &woodTemplate;
    factory.SetPrototypes(prototypes);
    auto& pool = world.CreateObject("DropPool", &groups).AddComponent<SceneEntryMultiPool>();
    auto& group = groups.AddComponent<DropSceneEntriesGroup>();
    group.Configure(&factory, &pool);
    groups.SetActive(true);

    DropSceneEntry* wood = group.RegisterEntry(0, 1, "DropWood");
    EXPECT_EQ(wood->Object().Parent(), &pool.GetGameObject());
    group.UnregisterEntry(0, 1);
    EXPECT_EQ(pool.FreeCount("DropWood"), 1u);
    // The entry comes back under a new id, since the pool goes by tag and not by the key it was
    // registered with.
    EXPECT_EQ(group.RegisterEntry(0, 2, "DropWood"), wood) << "the next request gets it back";

    // Re-tagged, the entry no longer belongs to any pool: it goes for good.
    wood->Object().SetTag("Stray");
    group.UnregisterEntry(0, 2);
    EXPECT_TRUE(wood->Object().IsDestroyed());
}

} // namespace
