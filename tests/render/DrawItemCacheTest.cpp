/*
 * Checks the cache of things to draw that a world keeps up to date for its renderer. The fixture
 * builds three models under a parent and a loose one, turns the cache on, then switches, moves,
 * destroys and adds objects and asks the cache what it holds. Moves are taken in by Refresh, so it
 * has to run before a query that depends on them; Held does this itself. The cache belongs to the
 * world and is fetched again after being turned off and on.
 */
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/DrawItemCache.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/VoxelModel.h"
#include "engine/render/WorldText.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

namespace {

using engine::DrawItemCache;
using engine::GameObject;
using engine::RenderedBehaviour;
using engine::VoxelModel;

// A world with a few models, some of them under a parent, and the cache a renderer keeps.
class DrawItemCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        parent = &world.CreateObject("Parent");
        for (int i = 0; i < 3; ++i) {
            children.push_back(&Model(world.CreateObject("Child", parent)));
        }
        loose = &Model(world.CreateObject("Loose"));
        // Turned on after the models exist, so the cache has to gather what is already there and
        // not just what is added later.
        world.KeepDrawItems(true);
        cache = world.DrawItems();
    }
    void TearDown() override { world.Shutdown(); }

    static VoxelModel& Model(GameObject& object) { return object.AddComponent<VoxelModel>("models/a.vox"); }

    // What a query over the whole ground hands out, after the moves are taken in.
    std::multiset<const RenderedBehaviour*> Held() {
        // Moves since the last frame are waiting until this call. The result is a multiset so that
        // an item handed out twice shows up as a difference.
        cache->Refresh();
        std::vector<int> indices;
        cache->Query({-1e4f, -1e4f}, {1e4f, 1e4f}, indices);
        std::multiset<const RenderedBehaviour*> held;
        for (int index : indices) {
            held.insert(cache->Item(index).source);
        }
        return held;
    }
    std::multiset<const RenderedBehaviour*> Expect(std::initializer_list<const RenderedBehaviour*> sources) {
        return std::multiset<const RenderedBehaviour*>(sources);
    }

    engine::World world;
    GameObject* parent = nullptr;
    std::vector<VoxelModel*> children;
    VoxelModel* loose = nullptr;
    DrawItemCache* cache = nullptr;
};

TEST_F(DrawItemCacheTest, HoldsExactlyWhatIsActiveAndEnabledThroughEveryChange) {
    EXPECT_EQ(Held(), Expect({children[0], children[1], children[2], loose}));

    parent->SetActive(false);
    EXPECT_EQ(Held(), Expect({loose}));
    // Switched off while its parent is off as well: bringing the parent back must not bring this
    // one with it.
    children[1]->SetEnabled(false);
    parent->SetActive(true);
    EXPECT_EQ(Held(), Expect({children[0], children[2], loose}));

    // Removing from the middle moves another item into the gap: each is still found once.
    world.Destroy(children[0]->GetGameObject());
    // The destroyed child is gone after this step, so its pointer is not used from here on.
    world.Step(1.0f / 30);
    EXPECT_EQ(Held(), Expect({children[2], loose}));

    VoxelModel& late = Model(world.CreateObject("Late", parent));
    children[1]->SetEnabled(true);
    EXPECT_EQ(Held(), Expect({children[1], children[2], loose, &late}));
    // Counted apart from the query, so an item left behind where no query finds it would be
    // noticed.
    EXPECT_EQ(cache->ItemCount(), 4u);
}

TEST_F(DrawItemCacheTest, ItemsFollowTheirParentsAndAreFiledWhereTheyStand) {
    for (std::size_t i = 0; i < cache->ItemCount(); ++i) {
        // Gives each item a small sphere about its own origin, so where it is filed depends on
        // where its object stands.
        cache->SetBounds(static_cast<int>(i), glm::vec3(0.0f), 0.5f);
    }
    cache->Refresh();
    // The query works on the ground, so the two numbers are x and z; height plays no part.
    auto inBox = [&](glm::vec2 min, glm::vec2 max) {
        std::vector<int> indices;
        cache->Query(min, max, indices);
        std::set<const RenderedBehaviour*> found;
        for (int index : indices) {
            found.insert(cache->Item(index).source);
        }
        return found;
    };
    const glm::vec2 home{-1.0f, -1.0f}, homeEnd{1.0f, 1.0f};
    ASSERT_TRUE(inBox(home, homeEnd).count(children[2]));

    children[2]->GetGameObject().GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    // The child's own height of 1 is added to the parent's move, giving (500, 1, -300). Only the
    // parent is moved far, yet its three children have to be filed anew.
    parent->GetTransform().SetPosition({500.0f, 0.0f, -300.0f});
    cache->Refresh();
    for (std::size_t i = 0; i < cache->ItemCount(); ++i) {
        const engine::CachedDrawItem& item = cache->Item(static_cast<int>(i));
        // Looked up by its source, because an item's index can change when others are removed.
        if (item.source == children[2]) {
            // The last column of the matrix holds the position. Exact comparison works because
            // these numbers are whole and fit a float exactly.
            EXPECT_EQ(glm::vec3(item.model[3]), glm::vec3(500.0f, 1.0f, -300.0f));
            EXPECT_EQ(item.centre, glm::vec3(500.0f, 1.0f, -300.0f));
        }
    }
    std::set<const RenderedBehaviour*> farAway = inBox({499.0f, -301.0f}, {501.0f, -299.0f});
    std::set<const RenderedBehaviour*> atHome = inBox(home, homeEnd);
    // Being found at the new place is not enough: the old one must have let go of them too.
    for (VoxelModel* child : children) {
        EXPECT_TRUE(farAway.count(child));
        EXPECT_FALSE(atHome.count(child));
    }
    EXPECT_TRUE(atHome.count(loose));
    EXPECT_FALSE(farAway.count(loose));
}

TEST_F(DrawItemCacheTest, AMovedObjectDestroyedBeforeTheNextFrameIsForgotten) {
    GameObject& passing = world.CreateObject("Passing", parent);
    Model(passing);
    // This move is still waiting when the object goes, so the next Refresh must not reach for an
    // object that no longer exists.
    passing.GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    world.Destroy(passing);
    world.Step(1.0f / 30);
    EXPECT_EQ(Held(), Expect({children[0], children[1], children[2], loose}));
}

TEST_F(DrawItemCacheTest, KeepsTheCamerasLightsLabelsAndInterfacesThatAreOn) {
    GameObject& eye = world.CreateObject("Eye");
    auto& plain = eye.AddComponent<engine::Camera>();
    GameObject& mainEye = world.CreateObject("MainEye");
    mainEye.SetTag("MainCamera");
    auto& main = mainEye.AddComponent<engine::Camera>();
    auto& sun = world.CreateObject("Sun").AddComponent<engine::Light>();
    auto& label = world.CreateObject("Label", parent).AddComponent<engine::WorldText>("Hi");
    auto& hud = world.CreateObject("Hud").AddComponent<engine::ui::Canvas>();
    GameObject& panelObject = world.CreateObject("Panel");
    auto& panel = panelObject.AddComponent<engine::ui::Canvas>();

    // The tagged camera wins although the other was made first. Once it is off, the remaining one
    // takes its place, and with both off there is none.
    EXPECT_EQ(cache->MainCamera(), &main);
    mainEye.SetActive(false);
    EXPECT_EQ(cache->MainCamera(), &plain);
    plain.SetEnabled(false);
    EXPECT_EQ(cache->MainCamera(), nullptr);

    EXPECT_EQ(cache->Lights(), std::vector<engine::Light*>{&sun});
    EXPECT_EQ(cache->Labels(), std::vector<engine::WorldText*>{&label});
    // The label has the switched-off object as its parent, so it leaves the list without being
    // touched itself.
    parent->SetActive(false);
    EXPECT_TRUE(cache->Labels().empty());

    // Interfaces keep their order, the later drawn on top, also when one goes and comes back.
    EXPECT_EQ(cache->Canvases(), (std::vector<engine::ui::Canvas*>{&hud, &panel}));
    // Switching off and on again puts an interface at the end, so the HUD is now drawn over the
    // panel.
    hud.SetEnabled(false);
    hud.SetEnabled(true);
    EXPECT_EQ(cache->Canvases(), (std::vector<engine::ui::Canvas*>{&panel, &hud}));
    panelObject.SetActive(false);
    EXPECT_EQ(cache->Canvases(), std::vector<engine::ui::Canvas*>{&hud});
}

TEST_F(DrawItemCacheTest, ACacheTakenUpAgainHoldsWhatIsOnThen) {
    loose->GetGameObject().GetTransform().SetLocalPosition({3.0f, 0.0f, 0.0f});
    world.KeepDrawItems(false);
    // These changes happen while no cache is kept, so nothing records them. The new one has to
    // read the state of the world as it finds it.
    parent->SetActive(false);
    children[0]->GetGameObject().GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    world.KeepDrawItems(true);
    cache = world.DrawItems();
    EXPECT_EQ(Held(), Expect({loose}));
    // The children were off when the cache was taken up again, so it must also learn of them when
    // they are switched on.
    parent->SetActive(true);
    EXPECT_EQ(Held(), Expect({children[0], children[1], children[2], loose}));
}

TEST(DrawItemCacheWorld, GoesWithTheWorldAfterTemplatesAndObjectsMoved) {
    // Held by a pointer and without the fixture, so that the test itself can end the world while
    // the cache is still on.
    auto world = std::make_unique<engine::World>();
    world->KeepDrawItems(true);
    GameObject& shape = world->CreateAsset("Template");
    shape.AddComponent<VoxelModel>("models/a.vox");
    shape.GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    GameObject& copy = world->Instantiate(shape);
    copy.GetTransform().SetPosition({4.0f, 0.0f, 0.0f});
    // Only the copy counts: the template has a model too, and was moved, but is not in the scene.
    EXPECT_EQ(world->DrawItems()->ItemCount(), 1u);
    // The templates go without being torn down: the cache must not reach back into them.
    world.reset();
}

} // namespace
