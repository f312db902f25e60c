/*
 * Drops and walks a character body through small worlds made of boxes and checks where it ends up.
 * Most tests set the Walker's velocity, let Run step the world in frames of 1/30 s, and then read
 * the position, IsGrounded and CollidedSideways; a few call Move directly. The body's position is
 * at its feet, so standing on a floor whose top is at 0 means y = 0.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterBody.h"
#include "engine/scene/World.h"

namespace {

using engine::BoxCollider;
using engine::CharacterBody;
using engine::Quat;
using engine::Vec3;

constexpr float StepSeconds = 1.0f / 30.0f;

// Moves the body once per frame, as the avatar does.
class Walker : public engine::Behaviour {
public:
    explicit Walker(CharacterBody& body) : _body(body) {}
    Vec3 Velocity{};

protected:
    // Called with a zero velocity too: this is what makes a body that does not walk fall and
    // settle on the floor.
    void Update() override { _body.SimpleMove(Velocity); }

private:
    CharacterBody& _body;
};

class CharacterBodyTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject& avatar = world.CreateObject("avatar");
        // The body comes first because the Walker keeps a reference to it. Both belong to the
        // world, and the pointers only look at them.
        body = &avatar.AddComponent<CharacterBody>();
        walker = &avatar.AddComponent<Walker>(*body);
    }

    // The centre is in world space, the size is the full size and the yaw is in degrees. A box 1
    // high centred at y = -0.5 has its top at 0.
    BoxCollider& AddBox(Vec3 center, Vec3 size, float yaw = 0.0f) {
        engine::GameObject& object = world.CreateObject("obstacle");
        object.GetTransform().SetPosition(center);
        object.GetTransform().SetRotation(Quat::Euler({0, yaw, 0}));
        return object.AddComponent<BoxCollider>(Vec3::Zero(), size);
    }

    void Run(float seconds) {
        // The added half rounds to the nearest frame count. Without it, 1 s divided by 1/30 s
        // could come out just under 30 and be cut to 29.
        for (int i = 0; i < static_cast<int>(seconds / StepSeconds + 0.5f); ++i) {
            world.Step(StepSeconds);
        }
    }

    Vec3 Position() const { return body->GetTransform().Position(); }

    engine::World world;
    CharacterBody* body = nullptr;
    Walker* walker = nullptr;
};

TEST_F(CharacterBodyTest, FallsOntoTheFloorAndStandsOnIt) {
    AddBox({0, -0.5f, 0}, {20, 1, 20});
    body->GetTransform().SetPosition({0, 2, 0});
    world.Step(StepSeconds);
    EXPECT_FALSE(body->IsGrounded());
    EXPECT_LT(Position().y, 2.0f);

    Run(2.0f);
    EXPECT_TRUE(body->IsGrounded());
    EXPECT_NEAR(Position().y, 0.0f, 1e-3f);
    Run(1.0f);
    EXPECT_NEAR(Position().y, 0.0f, 1e-3f) << "standing does not sink into the floor";
}

TEST_F(CharacterBodyTest, AFastFallStillLandsOnAThinFloor) {
    AddBox({0, -0.05f, 0}, {4, 0.1f, 4});
    body->GetTransform().SetPosition({0, 2, 0});
    // One move of 5 from y = 2 would end at -3, far below a floor only 0.1 thick, so checking just
    // the end position would miss it.
    body->Move({0, -5, 0});
    EXPECT_TRUE(body->IsGrounded());
    EXPECT_NEAR(Position().y, 0.0f, 1e-4f);
}

TEST_F(CharacterBodyTest, ABodyPlacedInsideAFloorClimbsOutOnTop) {
    AddBox({0, -1, 0}, {12, 2, 12});
    // The floor reaches from -2 to 0, so the body starts right in its middle and has to be on top
    // after a single frame.
    body->GetTransform().SetPosition({0, -1, 0});
    world.Step(StepSeconds);
    EXPECT_TRUE(body->IsGrounded());
    EXPECT_NEAR(Position().y, 0.0f, 1e-4f);
}

TEST_F(CharacterBodyTest, WalksAcrossAFloorOfTilesWithoutCatchingOnTheSeams) {
    for (int x = -1; x < 8; ++x) {
        AddBox({static_cast<float>(x) + 0.5f, -0.5f, 0.5f}, Vec3::One());
    }
    body->GetTransform().SetPosition({0.5f, 0, 0.5f});
    // From 0.5 at 4 units a second the body crosses the seams at 1, 2, 3 and 4 and ends near 4.5.
    // The tolerance of 0.15 is a little more than one frame's way, 4/30 = 0.133.
    walker->Velocity = {4, 0, 0};
    Run(1.0f);
    EXPECT_NEAR(Position().x, 4.5f, 0.15f);
    EXPECT_NEAR(Position().y, 0.0f, 1e-3f);
    EXPECT_TRUE(body->IsGrounded());
    EXPECT_FALSE(body->CollidedSideways());
}

TEST_F(CharacterBodyTest, FallsWhenItWalksOffTheEdge) {
    AddBox({0, -0.5f, 0}, {4, 1, 4});
    // The floor ends at x = 2, half a unit ahead, so most of the second is left for the fall.
    body->GetTransform().SetPosition({1.5f, 0, 0});
    walker->Velocity = {4, 0, 0};
    Run(1.0f);
    EXPECT_FALSE(body->IsGrounded());
    EXPECT_LT(Position().y, -0.5f);
}

TEST_F(CharacterBodyTest, SlidesAlongAWallWhenRunningDiagonallyIntoIt) {
    AddBox({0, -0.5f, 0}, {40, 1, 40});
    BoxCollider& wall = AddBox({1.5f, 1, 0}, {1, 2, 40}); // its near face at x = 1
    walker->Velocity = {4, 0, 4};
    Run(1.0f);
    // The position is the middle of the body, so it stops one radius short of the wall's face.
    EXPECT_NEAR(Position().x, 1.0f - body->Radius, 1e-3f);
    EXPECT_NEAR(Position().z, 4.0f, 0.15f) << "the part along the wall is kept";
    EXPECT_TRUE(body->CollidedSideways());
    EXPECT_TRUE(body->IsGrounded());
    EXPECT_FALSE(engine::BoxesOverlap(body->WorldBox(), wall.WorldBox()));
}

TEST_F(CharacterBodyTest, SlidesAlongATurnedWall) {
    AddBox({0, -0.5f, 0}, {40, 1, 40});
    // A long wall on the diagonal x - z = 2: running along x, the body is turned along the wall.
    BoxCollider& wall = AddBox({2, 1, 0}, {0.5f, 2, 40}, 45.0f);
    walker->Velocity = {4, 0, 0};
    Run(1.0f);
    // The body starts at x - z = 0. Its velocity has no z part, so the drift along z can come only
    // from sliding on the wall.
    EXPECT_LT(Position().x - Position().z, 2.0f) << "stays on its own side";
    EXPECT_GT(Position().z, 0.3f) << "pushed along the wall's face";
    EXPECT_FALSE(engine::BoxesOverlap(body->WorldBox(), wall.WorldBox()));
}

TEST_F(CharacterBodyTest, StepsOntoALowLedgeButNotOntoAHighOne) {
    struct Case {
        float ledgeHeight;
        bool climbs;
    };
    for (Case c : {Case{0.05f, true}, Case{0.5f, false}}) {
        // A world of its own for each case: the body starts afresh at the origin, and the ledge of
        // the case before is gone.
        engine::World local;
        engine::GameObject& avatar = local.CreateObject("avatar");
        CharacterBody& localBody = avatar.AddComponent<CharacterBody>();
        avatar.AddComponent<Walker>(localBody).Velocity = {2, 0, 0};
        local.CreateObject("floor").AddComponent<BoxCollider>(Vec3{0, -0.5f, 0}, Vec3{40, 1, 40});
        // The ledge begins at x = 2 and, being centred at half its height, rests on the floor. In
        // 45 frames at 2 units a second the body could go 3 units, so one that climbs gets past
        // 2.5 and one that is stopped waits a radius before 2.
        local.CreateObject("ledge").AddComponent<BoxCollider>(Vec3{5, c.ledgeHeight * 0.5f, 0},
                                                              Vec3{6, c.ledgeHeight, 6});
        for (int i = 0; i < 45; ++i) {
            local.Step(StepSeconds);
        }
        Vec3 at = avatar.GetTransform().Position();
        if (c.climbs) {
            EXPECT_GT(at.x, 2.5f);
            EXPECT_NEAR(at.y, c.ledgeHeight, 1e-3f);
        } else {
            EXPECT_NEAR(at.x, 2.0f - localBody.Radius, 1e-3f);
            EXPECT_NEAR(at.y, 0.0f, 1e-3f);
        }
    }
}

TEST_F(CharacterBodyTest, ItsOwnCollidersAreNoObstacle) {
    AddBox({0, -0.5f, 0}, {20, 1, 20});
    // The hit box is a child of the avatar and encloses its middle. If it counted as an obstacle,
    // the body would be inside one from the start and would not get its 3 units.
    engine::GameObject& hitBox = world.CreateObject("hitbox", &body->GetGameObject());
    hitBox.AddComponent<BoxCollider>(Vec3{0, 1, 0}, Vec3{1, 2, 1});
    walker->Velocity = {0, 0, 3};
    Run(1.0f);
    EXPECT_NEAR(Position().z, 3.0f, 0.15f);
    EXPECT_FALSE(body->CollidedSideways());
}

} // namespace

TEST_F(CharacterBodyTest, AMoveTooLongToCountInStepsStillGoesTheWholeWay) {
    // A damaged save can give the avatar any speed; the move is split in at most a few steps.
    for (float distance : {3e9f, 1e30f}) {
        // Back to the start, so the second distance is not added to the first. 3e9 is above the
        // largest 32-bit int and 1e30 above the largest 64-bit one, but both fit a float.
        body->GetTransform().SetPosition({0, 0, 0});
        body->Move({distance, 0, 0});
        // Compared relative to size: near 3e9 neighbouring floats are 256 apart, so a small fixed
        // tolerance would mean nothing.
        EXPECT_FLOAT_EQ(Position().x, distance);
        EXPECT_FLOAT_EQ(Position().z, 0.0f);
    }
}
