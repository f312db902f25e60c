/*
 * Checks how keyed tracks become poses of parts, first on a PoseTrack alone and then in a stepped
 * world. The fixture's Body carries an Animator, whose controller picks a clip from the Swing
 * bool, and a PartPoser, which turns the child Arm by that clip's track. The fixture tests set the
 * bool, step the world and measure how far the arm has turned from its resting 20 degrees. Posing
 * shows only once the world is marked as drawn.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/PartPoser.h"
#include "engine/fx/Effects.h"
#include "engine/scene/World.h"

namespace {

using engine::AnimationClip;
using engine::PoseTrack;
using engine::Quat;

float AngleBetween(Quat a, Quat b) {
    return Quat::Angle(a, b);
}

TEST(PoseTrackTest, EasesBetweenKeysAndHoldsTheEndsOutsideThem) {
    // The later key is passed first, so finding time 0 at the front shows that the track sorts
    // what it is given.
    const PoseTrack track("Arm", {{1.0f, {90, 0, 0}, {0, 1, 0}}, {0.0f, {}, {}}});
    ASSERT_EQ(track.Keys().front().time, 0.0f) << "keys are kept in time order";
    EXPECT_NEAR(AngleBetween(track.Sample(0.5f).rotation, Quat::Euler({45, 0, 0})), 0.0f, 0.5f);
    EXPECT_NEAR(track.Sample(0.5f).offset.y, 0.5f, 1e-5f);
    // A straight line would give 0.1 here; the ease must lag behind it, though both meet at 0.5.
    EXPECT_LT(track.Sample(0.1f).offset.y, 0.1f) << "slow out of a key";
    EXPECT_NEAR(track.Sample(-1.0f).offset.y, 0.0f, 1e-6f);
    EXPECT_NEAR(track.Sample(3.0f).offset.y, 1.0f, 1e-6f);
    EXPECT_NEAR(AngleBetween(PoseTrack("Arm", {}).Sample(0.3f).rotation, Quat::Identity()), 0.0f, 1e-3f);
}

// A body whose arm swings in "swing" and hangs still in "stand", switched by a bool.
class PartPoserTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->AddParameter("Swing", engine::AnimatorParameterType::Bool);
        controller->AddClip(AnimationClip("stand", 1.0f, true));
        AnimationClip swing("swing", 1.0f, true);
        // Zero rotation means the arm's own rest, so at 0.5 s the arm is 90 degrees away from its
        // 20-degree pose.
        swing.AddTrack(PoseTrack("Arm", {{0.0f, {}, {}}, {0.5f, {-90, 0, 0}, {}}, {1.0f, {}, {}}}));
        // Body has no part of this name; the track must not disturb the posing of Arm.
        swing.AddTrack(PoseTrack("Missing", {{0.0f, {10, 0, 0}, {}}}));
        controller->AddClip(std::move(swing));
        controller->AddState("Stand", "stand");
        controller->AddState("Swing", "swing");
        controller->AddTransition("Stand", "Swing").When("Swing", engine::AnimatorConditionMode::If);
        controller->AddTransition("Swing", "Stand").When("Swing", engine::AnimatorConditionMode::IfNot);

        engine::GameObject& body = world.CreateObject("Body");
        arm = &world.CreateObject("Arm", &body);
        arm->GetTransform().SetLocalPosition({0.4f, 1.0f, 0.0f});
        arm->GetTransform().SetLocalRotation(Quat::Euler({0, 0, 20}));
        animator = &body.AddComponent<engine::Animator>(controller);
        body.AddComponent<engine::PartPoser>();
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Twenty frames make a second, so ten frames reach the middle key of the swing.
            world.Step(0.05f);
        }
    }
    float ArmAngleFromRest() const {
        return AngleBetween(arm->GetTransform().LocalRotation(), Quat::Euler({0, 0, 20}));
    }

    engine::World world;
    engine::GameObject* arm = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(PartPoserTest, PosesThePartsOfThePlayingClipAndEasesBackToRest) {
    engine::Effects::Of(world).SetDrawn(true);
    animator->SetBool("Swing", true);
    Step(1);
    Step(9); // half a swing in
    // The bound stays well under the full 90 degrees, which leaves room for the time spent
    // changing states.
    EXPECT_GT(ArmAngleFromRest(), 60.0f);
    EXPECT_FLOAT_EQ(arm->GetTransform().LocalPosition().x, 0.4f) << "turned about its joint, not moved";
    animator->SetBool("Swing", false);
    Step(1);
    EXPECT_GT(ArmAngleFromRest(), 10.0f) << "eases out of the swing rather than snapping";
    Step(10);
    EXPECT_NEAR(ArmAngleFromRest(), 0.0f, 0.1f) << "back at its own rest, which the clip turns from";
}

TEST_F(PartPoserTest, PosesNothingWhereTheWorldIsNotDrawn) {
    animator->SetBool("Swing", true);
    Step(10);
    EXPECT_EQ(animator->CurrentStateName(), "Swing") << "the animator itself runs on";
    EXPECT_EQ(arm->GetTransform().LocalRotation(), Quat::Euler({0, 0, 20}));
}

} // namespace
