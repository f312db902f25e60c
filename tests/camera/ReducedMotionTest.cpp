/*
 * Measures how far things move on screen and compares the result with and without reduced motion.
 * The tests run once for either setting, which the fixture writes into the world's Motion before a
 * test creates anything. They then step the world at a fixed 30 frames a second and keep the
 * largest swing seen, because the motion passes its peak somewhere between start and end. Reduced
 * motion stops the camera's sway altogether, while punches, pops and the rocking of a tree shrink
 * to about a quarter and stay visible.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "avatar/VirtualCameraController.h"
#include "avatar/VirtualCameraTiltEffect.h"
#include "engine/anim/Animator.h"
#include "engine/anim/PartPoser.h"
#include "engine/fx/Effects.h"
#include "engine/fx/Motion.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "scene/SceneAnimators.h"
#include "scene/ScenePop.h"
#include "scene/TreeSceneEntry.h"

namespace {

constexpr float StepTime = 1.0f / 30;

// What the player sees move, with reduced motion off (today's motion) and on.
class ReducedMotionTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { world.Get<engine::Motion>().Reduced = GetParam(); }
    void TearDown() override { world.Shutdown(); }

    // The largest distance of an object's scale from its rest over `seconds`, and the largest
    // scale it reaches.
    struct Swing {
        float distance = 0.0f;
        float largest = 0.0f;
    };
    // Samples the scale before stepping, so the first sample is the state the caller left, and the
    // state after the last step is not measured. Only x is read and the rest scale is taken to be
    // 1, so it suits objects that scale evenly around their normal size.
    Swing Watch(engine::Transform& transform, float seconds) {
        Swing swing;
        for (float t = 0.0f; t < seconds; t += StepTime) {
            const float x = transform.LocalScale().x;
            swing.distance = std::max(swing.distance, std::abs(x - 1.0f));
            swing.largest = std::max(swing.largest, x);
            world.Step(StepTime);
        }
        return swing;
    }

    bool Reduced() const { return GetParam(); }
    engine::World world;
};

TEST_P(ReducedMotionTest, TheCameraSwaysOnlyWithFullMotion) {
    engine::GameObject& rig = world.CreateObject("VirtualCamera");
    auto& camera = rig.AddComponent<VirtualCameraController>();
    camera.SetCamera(&rig.AddComponent<engine::Camera>());
    auto& sway = rig.AddComponent<VirtualCameraTiltEffect>();
    sway.SetPower(2.0f);
    sway.SeedRandom(5);
    float largest = 0.0f;
    // 900 frames are 30 seconds, long enough for the seeded sway to pick tilts well away from
    // zero.
    for (int frame = 0; frame < 30 * 30; ++frame) {
        world.Step(StepTime);
        largest = std::max(largest, std::abs(camera.TargetTilt.y));
    }
    if (Reduced()) {
        EXPECT_EQ(largest, 0.0f);
    } else {
        EXPECT_GT(largest, 0.3f);
    }

    // Turned on in the middle of a sway, the camera settles back straight.
    world.Get<engine::Motion>().Reduced = true;
    for (int frame = 0; frame < 30 * 10; ++frame) {
        world.Step(StepTime);
    }
    EXPECT_NEAR(camera.TargetTilt.y, 0.0f, 0.01f);
}

TEST_P(ReducedMotionTest, PunchesAndPopsAreAQuarterAsLargeButStillShow) {
    // A counter's bump.
    engine::GameObject& counter = world.CreateObject("Counter");
    // A punch of 0.25 may swing by 0.25 x 0.25 = 0.0625 with reduced motion. The lower bound of
    // 0.03 proves that the bump has not vanished, and the watch of 0.6 s outlasts the punch of 0.5
    // s so that the scale is back at rest afterwards.
    engine::Tweens::PunchScale(counter.GetTransform(), {0.25f, 0.25f, 0.25f}, 0.5f, 6, 1.0f);
    const Swing punch = Watch(counter.GetTransform(), 0.6f);
    if (Reduced()) {
        EXPECT_GT(punch.distance, 0.03f);
        EXPECT_LE(punch.distance, 0.25f * 0.25f + 1e-4f);
    } else {
        EXPECT_GT(punch.distance, 0.2f);
    }
    EXPECT_FLOAT_EQ(counter.GetTransform().LocalScale().x, 1.0f);

    // A tree growing in: from nearly nothing with an overshoot, or from most of its size without.
    engine::Effects::Of(world).SetDrawn(true);
    engine::GameObject& tree = world.CreateObject("Tree");
    ScenePop::PopIn(tree);
    // Read before any step, so this is the size PopIn sets by itself.
    const float start = tree.GetTransform().LocalScale().x;
    const Swing pop = Watch(tree.GetTransform(), ScenePop::Duration + 0.1f);
    if (Reduced()) {
        // The missing part of the size is quartered, not the size: a start scale of 0.2 would
        // leave 0.8 missing, and the tree would start at 1 - 0.2 = 0.8.
        EXPECT_NEAR(start, 1.0f - 0.25f * (1.0f - ScenePop::StartScale), 1e-4f);
        EXPECT_LE(pop.largest, 1.0f + 1e-4f);
    } else {
        EXPECT_FLOAT_EQ(start, ScenePop::StartScale);
        EXPECT_GT(pop.largest, 1.02f);
    }
    EXPECT_FLOAT_EQ(tree.GetTransform().LocalScale().x, 1.0f);

    // A floating gain's pop as it appears.
    world.Step(StepTime);
    const engine::FloatingText& gain =
        engine::Effects::Of(world).Texts().Show(0, "+5", {}, engine::Color::White(), nullptr);
    // The extra half is quartered: 1 + 0.5 / 4 = 1.125.
    EXPECT_NEAR(gain.Scale(), Reduced() ? 1.125f : 1.5f, 1e-4f);
}

TEST_P(ReducedMotionTest, AStruckTreeRocksAQuarterAsFar) {
    engine::Effects::Of(world).SetDrawn(true);
    engine::GameObject& tree = world.CreateObject("Tree");
    engine::GameObject& crown = world.CreateObject("Look", &tree);
    auto& animator = tree.AddComponent<engine::Animator>();
    animator.SetController(SceneAnimators::Tree(0.3f));
    tree.AddComponent<engine::PartPoser>();
    auto& entry = tree.AddComponent<TreeSceneEntry>();
    entry.SetParts({{}, 0, &animator, nullptr, nullptr});
    world.Step(StepTime);
    entry.Shake();
    float largest = 0.0f;
    for (float t = 0.0f; t < 0.6f; t += StepTime) {
        world.Step(StepTime);
        // The crown rests at the identity rotation, so this angle in degrees is the size of the
        // rock whichever way it leans.
        largest = std::max(largest, Quat::Angle(Quat::Identity(), crown.GetTransform().LocalRotation()));
    }
    if (Reduced()) {
        EXPECT_GT(largest, 0.5f);
        EXPECT_LT(largest, 1.6f);
    } else {
        EXPECT_GT(largest, 3.0f);
    }
}

// The name generator makes the two runs show up as Full and Reduced instead of 0 and 1.
INSTANTIATE_TEST_SUITE_P(Motion, ReducedMotionTest, ::testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& param) {
                             return param.param ? "Reduced" : "Full";
                         });

} // namespace
