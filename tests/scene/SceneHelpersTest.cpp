/*
 * Checks small scene components in worlds built by hand, without loading the game's content. A
 * test creates the objects it needs, then activates them, steps the world or feeds it input, and
 * looks at the result. The voxel tests share a builder function, and the picking tests share a
 * fixture whose camera, chest and canvas live in its world. The tests choose the step length
 * themselves, so expected offsets and progress values can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/input/InputState.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/DrawItemCache.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIBuilder.h"
#include "loop/SceneNavigator.h"
#include "scene/Billboard.h"
#include "scene/ChestSceneEntry.h"
#include "scene/SceneRaycaster.h"
#include "scene/ScrollTexture.h"
#include "scene/VoxelShapeRenderer.h"
#include "scene/WorldPlacementProxy.h"

using engine::GameObject;
using engine::World;

namespace {

// Builds one block and returns its mesh. The object stays inactive until the voxel component is
// configured, because the mesh is expected as soon as the object is switched on, without a world
// step. Use the reference only while the given world lives.
const engine::Mesh& BuildBlock(World& world, Vec3 size, int tileX = 2, int tileY = 3, float scale = 0.5f) {
    GameObject& object = world.CreateObject("Block");
    object.SetActive(false);
    auto& filter = object.AddComponent<engine::MeshFilter>();
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    object.AddComponent<VoxelShapeRenderer>().Configure(
        {&filter, &renderer, size, tileX, tileY, scale, "Atlas.png"});
    object.SetActive(true);
    return *filter.SharedMesh();
}

TEST(VoxelShapeRendererTest, OneCubeHasItsEightCornersTheAtlasTileAndTheMobileMaterial) {
    World world;
    const engine::Mesh& mesh = BuildBlock(world, {1, 1, 1});
    ASSERT_EQ(mesh.vertices.size(), 8u);
    ASSERT_EQ(mesh.indices.size(), 36u);
    const auto& cube = VoxelShapeRenderer::Cube();
    for (std::size_t j = 0; j < 8; ++j) {
        EXPECT_EQ(mesh.vertices[j], cube.corners[j]);
        // With the default tile (2, 3) at scale 0.5, a cube uv of 0 becomes u = 1.0 and v = 1.5,
        // and a cube uv of 1 becomes u = 1.5 and v = 2.0.
        EXPECT_FLOAT_EQ(mesh.uv[j].x, 0.5f * (2.0f + cube.uvs[j].x));
        EXPECT_FLOAT_EQ(mesh.uv[j].y, 0.5f * (3.0f + cube.uvs[j].y));
    }
    EXPECT_TRUE(mesh.normals.empty());
    const std::vector<std::uint32_t> firstFace{0, 2, 1, 0, 3, 2};
    EXPECT_EQ(std::vector<std::uint32_t>(mesh.indices.begin(), mesh.indices.begin() + 6), firstFace);
    const engine::Material* material =
        world.Roots().back()->GetComponent<engine::MeshRenderer>()->SharedMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->shaderName, "Mobile/Diffuse");
    EXPECT_EQ(material->mainTexture, "Atlas.png");
}

TEST(VoxelShapeRendererTest, EveryCubeHasItsOwnCornersAndPartialSizesRoundUp) {
    World world;
    const engine::Mesh& two = BuildBlock(world, {2, 1, 1});
    ASSERT_EQ(two.vertices.size(), 16u);
    ASSERT_EQ(two.indices.size(), 72u);
    // A cube takes 36 indices (6 faces of 2 triangles), so index 36 is the second cube's first
    // one: corner 0 moved up by the first cube's 8 vertices.
    EXPECT_EQ(two.indices[36], 8u) << "the second cube's triangles start at its own corners";
    EXPECT_EQ(two.vertices[8], (Vec3{1, 0, 0}));
    // A length of 2.5 is filled with 3 cubes, hence 3 * 8 = 24 vertices; a zero size leaves no
    // cube, even with 3 in the other two directions.
    EXPECT_EQ(BuildBlock(world, {2.5f, 1, 1}).vertices.size(), 24u);
    EXPECT_TRUE(BuildBlock(world, {0, 3, 3}).vertices.empty());
}

TEST(WorldHelpersTest, SignsFaceAwayFromTheCameraTexturesScrollWithGameTimeAndProxiesFollow) {
    World world;
    GameObject& eye = world.CreateObject("Camera");
    eye.GetTransform().SetPosition({0, 0, -10});
    auto& camera = eye.AddComponent<engine::Camera>();
    GameObject& sign = world.CreateObject("Sign");
    sign.GetTransform().SetPosition({10, 0, 0});
    sign.AddComponent<Billboard>().SetCamera(&camera);

    GameObject& water = world.CreateObject("Water");
    auto& renderer = water.AddComponent<engine::MeshRenderer>(std::make_shared<engine::Material>());
    water.AddComponent<ScrollTexture>().Configure(&renderer, {0.5f, -0.25f});

    GameObject& target = world.CreateObject("Target");
    target.GetTransform().SetPosition({1, 2, 3});
    GameObject& follower = world.CreateObject("Follower");
    // The proxy gets its target before it is switched on, so that activation alone places it,
    // ahead of the first step.
    follower.SetActive(false);
    follower.AddComponent<WorldPlacementProxy>().Configure(&target, true);
    follower.SetActive(true);
    EXPECT_EQ(follower.GetTransform().Position(), (Vec3{1, 2, 3})) << "placed when created";

    // Four steps of 0.5 s make 2 s: the offset becomes 0.5 * 2 = 1.0 and -0.25 * 2 = -0.5, so it
    // is not wrapped back at 1.
    for (int i = 0; i < 4; ++i) {
        world.Step(0.5f);
    }
    const Vec3 forward = sign.GetTransform().Forward();
    const Vec3 away = Vec3{10, 0, 10}.Normalized();
    EXPECT_NEAR(Vec3::Dot(forward, away), 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(renderer.SharedMaterial()->mainTextureOffset.x, 1.0f);
    EXPECT_FLOAT_EQ(renderer.SharedMaterial()->mainTextureOffset.y, -0.5f);
    target.GetTransform().SetPosition({4, 0, 0});
    world.Step(0.5f);
    EXPECT_EQ(follower.GetTransform().Position(), (Vec3{4, 0, 0}));
}

// Every turn of a sign makes the renderer recompute it and what hangs under it: a sign turns only
// when the camera, the sign or what carries it moved.
TEST(WorldHelpersTest, ASignTurnsOnlyWhenTheCameraOrTheSignMoved) {
    World world;
    world.KeepDrawItems(true);
    GameObject& eye = world.CreateObject("Camera");
    eye.GetTransform().SetPosition({0, 5, -10});
    auto& camera = eye.AddComponent<engine::Camera>();
    GameObject& building = world.CreateObject("Building");
    GameObject& sign = world.CreateObject("Sign", &building);
    sign.GetTransform().SetLocalPosition({4, 2, 0});
    sign.AddComponent<Billboard>().SetCamera(&camera);
    engine::Transform& turned = sign.GetTransform();
    const auto facesAway = [&] {
        const Vec3 away = (turned.Position() - eye.GetTransform().Position()).Normalized();
        return Vec3::Dot(turned.Forward(), away) > 0.9999f;
    };

    world.Step(0.1f);
    ASSERT_TRUE(facesAway());
    // The steps build on each other: each starts from the positions the one before left, so their
    // order matters. The last one makes sure that the building's turn is answered once and not
    // again in the next frame.
    const struct {
        const char* name;
        std::function<void()> change;
        bool turns;
    } steps[] = {
        {"nothing moved", [] {}, false},
        {"still nothing", [] {}, false},
        {"the camera moved",
         [&] {
             eye.GetTransform().SetPosition({3, 5, -10});
         },
         true},
        {"the sign moved",
         [&] {
             sign.GetTransform().SetLocalPosition({4, 2, 6});
         },
         true},
        {"its building turned",
         [&] {
             building.GetTransform().SetEulerAngles({0, 40, 0});
         },
         true},
        {"then stood still", [] {}, false},
    };
    for (const auto& step : steps) {
        // Takes up the moves left by the previous round, the sign's own turn included, so that a
        // pending move seen after the world step belongs to this round.
        world.DrawItems()->Refresh();
        step.change();
        // Read after the change, because turning the building already alters the sign's world
        // rotation; what differs after the step is the billboard's own work.
        const Quat before = turned.Rotation();
        world.Step(0.1f);
        EXPECT_EQ(turned.Rotation() != before, step.turns) << step.name;
        EXPECT_TRUE(facesAway()) << step.name;
        if (!step.turns) {
            EXPECT_FALSE(turned.HasPendingMove()) << step.name << ": the renderer has nothing to recompute";
        }
    }
}

TEST(SceneNavigatorTest, ProgressStepsThroughTheLoadingSceneToTheTarget) {
    World world;
    for (const char* name : {"From", "To", "Loading"}) {
        world.RegisterScene(name, [name](World& w) { w.CreateObject(std::string(name) + "Root"); });
    }
    world.LoadScene("From");
    SceneNavigator& navigator = SceneNavigator::SharedInstance(world);
    EXPECT_EQ(&SceneNavigator::SharedInstance(world), &navigator);
    navigator.Navigate("From", "To");
    // Starts with the value right after Navigate. Repeats are dropped, so the size check below
    // fails for a skipped stage as well as for a progress that glides between stages.
    std::vector<float> seen{navigator.Progress};
    bool sawLoading = false;
    for (int frame = 0; frame < 200; ++frame) {
        world.Step(0.1f);
        sawLoading |= world.ActiveSceneName() == "Loading";
        if (seen.back() != navigator.Progress) {
            seen.push_back(navigator.Progress);
        }
    }
    const std::vector<float> expected{0.0f, 0.15f, 0.3f, 0.6f, 0.9f, 1.0f};
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(seen[i], expected[i], 1e-5f) << i;
    }
    EXPECT_TRUE(sawLoading);
    EXPECT_EQ(world.ActiveSceneName(), "To");
    EXPECT_EQ(&SceneNavigator::SharedInstance(world), &navigator) << "it outlives the scenes";
}

// A camera looking straight down at a chest at the origin, with a canvas over the screen.
class SceneRaycasterTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& eye = world.CreateObject("Camera");
        // From 10 units up with a pitch of 90 degrees, the centre of the screen at (400, 300)
        // looks at the origin, where the chest's unit box stands. The canvas is as large as the
        // camera's picture, so a point means the same place for both.
        eye.GetTransform().SetPosition({0, 10, 0});
        eye.GetTransform().SetEulerAngles({90, 0, 0});
        camera = &eye.AddComponent<engine::Camera>();
        camera->PixelWidth = 800;
        camera->PixelHeight = 600;
        GameObject& chestObject = world.CreateObject("Chest");
        chest = &chestObject.AddComponent<ChestSceneEntry>();
        chestObject.AddComponent<engine::BoxCollider>(Vec3{}, Vec3{1, 1, 1});
        GameObject& ui = world.CreateObject("UI");
        canvas = &ui.AddComponent<engine::ui::Canvas>();
        canvas->SetScreenSize({800, 600});
    }
    // Plays one touch at a point. A lift goes into a frame of its own, so that afterwards the
    // current frame holds the release and no longer the press.
    void Touch(Vec2 at, bool lift) {
        auto& input = world.Get<engine::InputState>();
        input.BeginFrame();
        input.PointerDown(0, at, engine::PointerKind::Touch);
        if (lift) {
            input.BeginFrame();
            input.PointerUp(0, at);
        }
    }

    World world;
    engine::Camera* camera = nullptr;
    ChestSceneEntry* chest = nullptr;
    engine::ui::Canvas* canvas = nullptr;
};

TEST_F(SceneRaycasterTest, ATouchFindsTheEntryUnderItOnlyInItsOwnPhase) {
    SceneRaycaster raycaster(*camera);
    Touch({400, 300}, false);
    EXPECT_EQ(raycaster.RaycastEntryAtPressPosition(), chest);
    EXPECT_EQ(raycaster.RaycastEntryAtReleasePosition(), nullptr);
    Touch({400, 300}, true);
    EXPECT_EQ(raycaster.RaycastEntryAtReleasePosition(), chest);
    Touch({20, 20}, true);
    EXPECT_EQ(raycaster.RaycastEntryAtReleasePosition(), nullptr) << "nothing under that point";
    raycaster.IsEnabled = false;
    // The point is the one that hit the chest before, so the null comes from the switch alone.
    EXPECT_EQ(raycaster.GetSceneEntry({400, 300, 0}), nullptr);
}

TEST_F(SceneRaycasterTest, ATouchThatEndsOverAButtonFindsNoEntry) {
    using namespace engine::ui::build;
    // The button lies over the centre of the screen, where the test above found the chest, so the
    // canvas in front has to win over the collider behind.
    AddButton(canvas->GetGameObject(), "Button", engine::ui::RectLayout::At(Center, {0, 0}, {100, 50}),
              engine::ui::Color::White(), "OK");
    SceneRaycaster raycaster(*camera);
    Touch({400, 300}, true);
    EXPECT_EQ(raycaster.RaycastEntryAtReleasePosition(), nullptr);
}

} // namespace
