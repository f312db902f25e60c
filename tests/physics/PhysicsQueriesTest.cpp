/*
 * Checks the answers of the physics queries in small worlds where they can be worked out by hand.
 * Boxes are placed with AddBox or by hand, then a ray or an overlap box is sent through them, and
 * the hit, the count or the collider is compared with the expected one. Together the tests cover
 * distance, layers, turned and scaled boxes, the room given for results, and colliders entering
 * and leaving the scene.
 */
#include <array>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/World.h"

namespace {

using engine::BoxCollider;
using engine::Physics;
using engine::Quat;
using engine::RaycastHit;
using engine::Vec3;

constexpr float Tolerance = 1e-4f;

// Compares axis by axis, so a failure names the one that is off.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, Tolerance);
    EXPECT_NEAR(actual.y, expected.y, Tolerance);
    EXPECT_NEAR(actual.z, expected.z, Tolerance);
}

class PhysicsQueries : public ::testing::Test {
protected:
    // The size is the full size before scaling, the yaw is in degrees, and the scale applies to
    // the object and so to its box.
    BoxCollider& AddBox(const char* name, Vec3 position, Vec3 size, float yaw = 0.0f,
                        Vec3 scale = Vec3::One()) {
        engine::GameObject& object = world.CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetRotation(Quat::Euler({0, yaw, 0}));
        object.GetTransform().SetLocalScale(scale);
        return object.AddComponent<BoxCollider>(Vec3::Zero(), size);
    }

    engine::World world;
};

TEST_F(PhysicsQueries, RayReportsTheClosestHitWithPointNormalDistanceAndCollider) {
    // The far box is added first, so answering with the first one added would fail.
    BoxCollider& far = AddBox("far", {0, 0, 10}, Vec3::One());
    BoxCollider& near = AddBox("near", {0, 0, 5}, Vec3::One());
    RaycastHit hit;
    // The direction is 2 long on purpose. The distance must still be in world units: the near
    // box's face is at 5 - 0.5 = 4.5, not 2.25.
    ASSERT_TRUE(Physics::Raycast(world, {0, 0, 0}, {0, 0, 2}, hit));
    EXPECT_EQ(hit.collider, &near);
    EXPECT_NEAR(hit.distance, 4.5f, Tolerance);
    ExpectNear(hit.point, {0, 0, 4.5f});
    ExpectNear(hit.normal, {0, 0, -1});

    // The two ways to take a box out are tried in turn: switching off the collider, then the whole
    // object.
    near.SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(world, {0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, &far);
    far.GetGameObject().SetActive(false);
    EXPECT_FALSE(Physics::Raycast(world, {0, 0, 0}, {0, 0, 1}, hit));
}

TEST_F(PhysicsQueries, RayHonoursLengthLayersAndDirection) {
    BoxCollider& box = AddBox("box", {0, 0, 5}, Vec3::One());
    box.SetLayer(3);
    RaycastHit hit;
    // The face is at 4.5, so a ray of 4.0 falls short and one of 4.6 reaches it.
    EXPECT_FALSE(Physics::Raycast(world, {0, 0, 0}, {0, 0, 1}, hit, 4.0f));
    EXPECT_TRUE(Physics::Raycast(world, {0, 0, 0}, {0, 0, 1}, hit, 4.6f));
    // The mask has one bit for each layer: with bit 3 cleared the box is passed over, with bit 3
    // alone it is still found.
    EXPECT_FALSE(Physics::Raycast(world, {0, 0, 0}, {0, 0, 1}, hit, Physics::Infinity, ~(1u << 3)));
    EXPECT_TRUE(Physics::Raycast(world, {0, 0, 0}, {0, 0, 1}, hit, Physics::Infinity, 1u << 3));
    EXPECT_FALSE(Physics::Raycast(world, {0, 0, 0}, {0, 0, -1}, hit));
    // A direction of zero length hits nothing.
    EXPECT_FALSE(Physics::Raycast(world, {0, 0, 0}, {0, 0, 0}, hit));
}

TEST_F(PhysicsQueries, RayStartingInsideABoxHitsAtOnce) {
    AddBox("box", {0, 0, 0}, {2, 2, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(world, {0.5f, 0, 0}, {1, 0, 0}, hit));
    // The ray ends where it starts: distance 0, and the hit point is the origin itself, not the
    // wall of the box ahead.
    EXPECT_FLOAT_EQ(hit.distance, 0.0f);
    ExpectNear(hit.point, {0.5f, 0, 0});
}

TEST_F(PhysicsQueries, RayDownFindsTheTopOfTheFloor) {
    AddBox("floor", {0, -0.5f, 0}, {10, 1, 10});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(world, {2, 100, 3}, {0, -1, 0}, hit));
    ExpectNear(hit.point, {2, 0, 3});
    ExpectNear(hit.normal, {0, 1, 0});
}

TEST_F(PhysicsQueries, RaySeesTheBoxTurnedAboutTheVerticalAxis) {
    // A thin wall along x, turned a quarter so that it runs along z.
    AddBox("wall", {0, 0, 0}, {4, 1, 0.2f}, 90.0f);
    RaycastHit hit;
    // Without the turn the wall would reach from -2 to 2 along x and stop this ray. Turned, it is
    // only 0.1 to each side of x = 0.
    EXPECT_FALSE(Physics::Raycast(world, {1.5f, 0, -5}, {0, 0, 1}, hit));
    ASSERT_TRUE(Physics::Raycast(world, {0, 0, -5}, {0, 0, 1}, hit));
    // The turned wall's near end is at z = -2, and the ray starts at -5.
    EXPECT_NEAR(hit.distance, 3.0f, Tolerance);
    ExpectNear(hit.normal, {0, 0, -1});
}

TEST_F(PhysicsQueries, RaySeesTheScaleOfTheObjectAndItsParents) {
    // The scales multiply, 2 by 2, so the collider's own offset of 0.25 becomes 1 and its width of
    // 1 becomes 4. The box therefore covers 1 to 5, which is 11 from -10 and 5 from 10.
    engine::GameObject& parent = world.CreateObject("parent");
    parent.GetTransform().SetLocalScale({2, 1, 1});
    engine::GameObject& child = world.CreateObject("child", &parent);
    child.GetTransform().SetLocalScale({2, 1, 1});
    child.GetTransform().SetLocalPosition({1, 0, 0});                // world x = 2
    child.AddComponent<BoxCollider>(Vec3{0.25f, 0, 0}, Vec3::One()); // centre at world x = 3, 4 wide
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(world, {-10, 0, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 11.0f, Tolerance);
    ASSERT_TRUE(Physics::Raycast(world, {10, 0, 0}, {-1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 5.0f, Tolerance);
}

TEST_F(PhysicsQueries, OverlapFollowsTheTurnOfTheBox) {
    struct Case {
        const char* what;
        float yaw;
        Vec3 probe;
        bool overlaps;
    };
    // A 2-wide box turned 45 degrees reaches 1.414 along the axes and only 1 along the diagonals.
    const Case cases[] = {
        {"upright, beyond a face", 0.0f, {1.2f, 0, 0}, false},
        {"turned, inside a corner", 45.0f, {1.2f, 0, 0}, true},
        {"upright, inside a corner", 0.0f, {0.95f, 0, 0.95f}, true},
        {"turned, beyond a face", 45.0f, {0.95f, 0, 0.95f}, false},
    };
    // The probe reaches 0.05 to each side. At x = 1.2 it begins at 1.15, outside the upright face
    // at 1 but inside the turned corner at 1.414. At (0.95, 0.95) it is about 1.34 out on the
    // diagonal, beyond the turned face at 1 but inside the upright corner.
    for (const Case& c : cases) {
        engine::World local;
        engine::GameObject& object = local.CreateObject("box");
        object.GetTransform().SetRotation(Quat::Euler({0, c.yaw, 0}));
        object.AddComponent<BoxCollider>(Vec3::Zero(), Vec3{2, 2, 2});
        std::array<BoxCollider*, 4> results{};
        int count = Physics::OverlapBoxNonAlloc(local, c.probe, {0.05f, 0.05f, 0.05f}, results);
        EXPECT_EQ(count == 1, c.overlaps) << c.what;
    }
}

TEST_F(PhysicsQueries, OverlapWritesNoMoreThanTheCallersRoom) {
    for (int i = 0; i < 5; ++i) {
        AddBox("tile", {static_cast<float>(i), -0.5f, 0}, Vec3::One());
    }
    AddBox("elsewhere", {0, -0.5f, 20}, Vec3::One());
    std::array<BoxCollider*, 3> small{};
    // The query covers x from -1 to 5 and touches all five tiles, but not the box at z = 20. The
    // count is what was written, so 3 here and not 5.
    EXPECT_EQ(Physics::OverlapBoxNonAlloc(world, {2, -1, 0}, {3, 0.6f, 0.4f}, small), 3);
    std::array<BoxCollider*, 10> large{};
    EXPECT_EQ(Physics::OverlapBoxNonAlloc(world, {2, -1, 0}, {3, 0.6f, 0.4f}, large), 5);
    // The slot after the last result is left as it was.
    EXPECT_EQ(large[5], nullptr);
    EXPECT_EQ(Physics::OverlapBox(world, {2, -1, 0}, {3, 0.6f, 0.4f}).size(), 5u);
    // No room at all is allowed and gives 0.
    EXPECT_EQ(Physics::OverlapBoxNonAlloc(world, {2, -1, 0}, {3, 0.6f, 0.4f}, std::span<BoxCollider*>()), 0);
}

TEST_F(PhysicsQueries, TheFloorTestOfTheAvatarFindsTheNeighbouringTile) {
    // Unit tiles with their tops at y = 0; a 0.8 box one cell ahead and one down finds a tile
    // exactly when there is one.
    AddBox("tile", {0.5f, -0.5f, 0.5f}, Vec3::One());
    AddBox("tile", {1.5f, -0.5f, 0.5f}, Vec3::One());
    std::array<BoxCollider*, 10> results{};
    // The query box covers 1.1 to 1.9 along x. It stays 0.1 inside its cell on each side, so a
    // neighbouring tile cannot be counted by mistake.
    EXPECT_EQ(Physics::OverlapBoxNonAlloc(world, Vec3{0.5f, 0.5f, 0.5f} + Vec3{1, -1, 0}, {0.4f, 0.4f, 0.4f},
                                          results),
              1);
    // From the second tile the next cell along x is empty, and below, so is the next one along z.
    EXPECT_EQ(Physics::OverlapBoxNonAlloc(world, Vec3{1.5f, 0.5f, 0.5f} + Vec3{1, -1, 0}, {0.4f, 0.4f, 0.4f},
                                          results),
              0);
    EXPECT_EQ(Physics::OverlapBoxNonAlloc(world, Vec3{0.5f, 0.5f, 0.5f} + Vec3{0, -1, 1}, {0.4f, 0.4f, 0.4f},
                                          results),
              0);
}

TEST_F(PhysicsQueries, CollidersJoinWhenClonedIntoTheSceneAndLeaveWhenDestroyed) {
    // An asset is a template outside the scene, so its collider must not be found until a copy is
    // made.
    engine::GameObject& templateObject = world.CreateAsset("template");
    templateObject.AddComponent<BoxCollider>(Vec3::Zero(), Vec3::One());
    EXPECT_TRUE(Physics::Colliders(world).empty());

    engine::GameObject& copy = world.Instantiate(templateObject, {0, 0, 5}, Quat::Identity());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(world, {0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(&hit.collider->GetGameObject(), &copy);

    world.Destroy(copy);
    // The destroyed copy is looked for only after a step has passed.
    world.Step(0.02f);
    EXPECT_TRUE(Physics::Colliders(world).empty());
    EXPECT_FALSE(Physics::Raycast(world, {0, 0, 0}, {0, 0, 1}, hit));
}

} // namespace
