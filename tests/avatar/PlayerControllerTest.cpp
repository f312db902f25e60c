/*
 * Checks the avatar's controller without the rest of the game. One fixture gives it a small floor,
 * backpack logs and tools, and covers refused steps, shown parts and teleporting. The other gives
 * it an animator and a relay: clip events go from the animator through the relay to the avatar,
 * which raises IsHit when the digging clip ends. The avatar's parts are handed over through
 * SetParts before a test uses them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "avatar/AnimatorCallbacksController.h"
#include "avatar/PlayerController.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/World.h"
#include "scene/SceneAnimators.h"

using engine::GameObject;
using engine::World;

namespace {

// An avatar without a body on a 4 x 4 floor (x and z from -2 to 2, top at 0).
class PlayerControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& floor = world.CreateObject("Floor");
        // The collider's centre is relative to this corner: -2 + 2 = 0 for x and z, and -2 + 1 =
        // -1 for y. With a height of 2 the top lies at 0.
        floor.GetTransform().SetPosition({-2.0f, -2.0f, -2.0f});
        floor.AddComponent<engine::BoxCollider>(Vec3{2.0f, 1.0f, 2.0f}, Vec3{4.0f, 2.0f, 4.0f});

        GameObject& root = world.CreateObject("Player");
        PlayerController::Parts parts;
        for (int j = 0; j < 5; ++j) {
            GameObject& log = world.CreateObject("Log" + std::to_string(j), &root);
            // Logs start hidden, so a count of zero is true before the first update.
            log.SetActive(false);
            parts.backpackLogs.push_back(&log);
        }
        // The position in this list is the tool id that UpdateDigTool takes: 0, 1 and 2.
        for (const char* name : {"WoodAxe", "GoldenAxe", "LongAxe"}) {
            parts.digTools.push_back(&world.CreateObject(name, &root));
        }
        avatar = &root.AddComponent<PlayerController>();
        avatar->SetParts(std::move(parts));
    }

    // Sets place and velocity, lets the controller refuse what would leave the floor, and returns
    // what is left. The controller changes its own Velocity field, so each call has to set it
    // afresh.
    Vec3 Clamped(Vec3 position, Vec3 velocity) {
        avatar->SetPosition(position);
        avatar->Velocity = velocity;
        avatar->ClampVelocityByBounds();
        return avatar->Velocity;
    }
    int ShownLogs() const {
        int shown = 0;
        for (const GameObject* log : avatar->GetParts().backpackLogs) {
            // The log's own flag is read, so the count does not depend on whether its parent is
            // active.
            shown += log->IsActiveSelf() ? 1 : 0;
        }
        return shown;
    }

    World world;
    PlayerController* avatar = nullptr;
};

// At 1.5 the edge is still 0.5 away, while a speed of 4 covers only about 0.13 in a thirtieth of a
// second. The check therefore looks further ahead than one frame, and does so for x and z
// separately.
TEST_F(PlayerControllerTest, AStepOffTheFloorIsRefusedAlongThatAxisOnly) {
    // Inside the floor both axes move.
    EXPECT_EQ(Clamped({0.5f, 0.0f, 0.5f}, {4, 0, 4}), (Vec3{4, 0, 4}));
    // At the east edge running north-east: x would leave the floor, z slides on along the shore.
    EXPECT_EQ(Clamped({1.5f, 0.0f, 0.5f}, {4, 0, 4}), (Vec3{0, 0, 4}));
    // At the north-east corner both are refused; the vertical part is left alone.
    EXPECT_EQ(Clamped({1.5f, 0.0f, 1.5f}, {4, -1, 4}), (Vec3{0, -1, 0}));
    // Running back from the edge is allowed.
    EXPECT_EQ(Clamped({1.5f, 0.0f, 1.5f}, {-4, 0, -4}), (Vec3{-4, 0, -4}));
    // Standing a hair above the floor finds it too.
    EXPECT_EQ(Clamped({0.5f, 0.001f, 0.5f}, {4, 0, 0}), (Vec3{4, 0, 0}));
}

TEST_F(PlayerControllerTest, AZeroVelocityHasNoFloorToTestAndStaysZero) {
    // The point lies inside the floor's box, yet the answer is no: without a velocity there is no
    // direction in which to look for the floor.
    EXPECT_FALSE(avatar->IsCollidesWithFloor({0.5f, -0.5f, 0.5f}, {}));
    EXPECT_EQ(Clamped({0.5f, 0.0f, 0.5f}, {}), (Vec3{}));
}

TEST_F(PlayerControllerTest, TheBackpackShowsOneLogPerFourWoodRoundedUpAsFarAsThereAreLogs) {
    // 5 wood is 1.25 logs and shows 2; 100 wood would be 25 and stops at the 5 there are. The last
    // pair goes from 100 down to 3, so logs shown earlier have to be hidden again.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1},  {4, 1},   {5, 2}, {8, 2},
                                         {9, 3}, {10, 3}, {100, 5}, {3, 1}};
    for (const auto& [wood, logs] : cases) {
        avatar->UpdateBackpackCapacity(wood);
        EXPECT_EQ(ShownLogs(), logs) << wood << " wood";
    }
}

TEST_F(PlayerControllerTest, TheToolInHandIsTheOnlyOneShown) {
    avatar->UpdateDigTool(1);
    EXPECT_EQ(avatar->DigToolId, 1);
    const auto& tools = avatar->GetParts().digTools;
    EXPECT_FALSE(tools[0]->IsActiveSelf());
    EXPECT_TRUE(tools[1]->IsActiveSelf());
    EXPECT_FALSE(tools[2]->IsActiveSelf());
    // Going back to the first tool shows that the one shown before is put away.
    avatar->UpdateDigTool(0);
    EXPECT_TRUE(tools[0]->IsActiveSelf());
    EXPECT_FALSE(tools[1]->IsActiveSelf());
}

TEST_F(PlayerControllerTest, TeleportMovesTheAvatarAtTheEndOfTheFrame) {
    avatar->SetPosition({0.5f, -3.0f, 0.5f});
    // SetPosition acts at once, Teleport waits. Code that reads the position in the same frame
    // still sees the old place.
    avatar->Teleport({});
    EXPECT_EQ(avatar->Position(), (Vec3{0.5f, -3.0f, 0.5f}));
    world.Step(1.0f / 30);
    EXPECT_EQ(avatar->Position(), (Vec3{}));
}

// The avatar with its animator and the relay, as the avatar template has them.
class AvatarAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& root = world.CreateObject("Player");
        // The root is kept inactive while it is put together, so the components do not come alive
        // before their parts are set.
        root.SetActive(false);
        avatar = &root.AddComponent<PlayerController>();
        GameObject& model = world.CreateObject("Model", &root);
        animator = &model.AddComponent<engine::Animator>(SceneAnimators::Avatar(0.5f));
        relay = &model.AddComponent<AnimatorCallbacksController>();
        // The relay needs the animator whose clips it listens to, and the avatar needs both, so
        // they are joined before the root is switched on.
        relay->SetAnimator(animator);
        PlayerController::Parts parts;
        parts.animator = animator;
        parts.animatorCallbacks = relay;
        avatar->SetParts(parts);
        root.SetActive(true);
    }
    void Run(float seconds) {
        // Steps in frames of a thirtieth of a second until the time is reached, so a length
        // between two frames is rounded up.
        for (float t = 0.0f; t < seconds; t += 1.0f / 30) {
            world.Step(1.0f / 30);
        }
    }

    World world;
    PlayerController* avatar = nullptr;
    engine::Animator* animator = nullptr;
    AnimatorCallbacksController* relay = nullptr;
};

TEST_F(AvatarAnimationTest, TheEndOfTheSwingRaisesTheHit) {
    // The idle state runs first, to show that its clip raises no hit before the digging starts.
    Run(0.2f);
    EXPECT_FALSE(avatar->IsHit);
    avatar->StartDig();
    Run(0.3f);
    EXPECT_EQ(animator->CurrentStateName(), "Excavate");
    EXPECT_FALSE(avatar->IsHit) << "the hit comes at the end of the swing, not its start";
    // 0.7 seconds have now passed since StartDig, enough for the swing to reach its end.
    Run(0.4f);
    EXPECT_TRUE(avatar->IsHit);
}

TEST_F(AvatarAnimationTest, RunningAndStandingRaiseNoHit) {
    avatar->AnimateMove();
    Run(1.5f);
    EXPECT_EQ(animator->CurrentStateName(), "Run");
    avatar->AnimateStay();
    Run(1.5f);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_FALSE(avatar->IsHit);
    // The event is sent by hand with the name of another clip. The end of a clip is not enough:
    // its name decides whether it counts as a hit.
    relay->OnAnimationEvent({0.0f, "OnAnimationEnded", "run"});
    EXPECT_FALSE(avatar->IsHit);
}

TEST_F(AvatarAnimationTest, EveryClipGetsOneStartAndOneEndEventAndAnAuthoredClipNone) {
    for (const engine::AnimationClip& clip : animator->Controller()->Clips()) {
        // Stops the test before the two events are read by index.
        ASSERT_EQ(clip.Events().size(), 2u) << clip.Name();
        EXPECT_EQ(clip.Events()[0].functionName, "OnAnimationStarted");
        EXPECT_EQ(clip.Events()[1].functionName, "OnAnimationEnded");
        // The end event sits exactly at the clip's length and carries the clip's name, which is
        // how the receiver tells a swing from a run.
        EXPECT_EQ(clip.Events()[1].time, clip.Length());
        EXPECT_EQ(clip.Events()[1].stringParameter, clip.Name());
    }
    engine::AnimatorController authored;
    engine::AnimationClip& clip = authored.AddClip(engine::AnimationClip("swing", 1.0f));
    // This clip brings its own event at 0.4. AddRelayEvents passes over a clip that already has
    // events, so the count stays at 1 and the authored timing is kept.
    clip.AddEvent({0.4f, "OnAnimationEnded", "swing"});
    AnimatorCallbacksController::AddRelayEvents(authored);
    EXPECT_EQ(authored.Clips()[0].Events().size(), 1u);
    // A second relay on the same controller adds nothing more.
    AnimatorCallbacksController::AddRelayEvents(*animator->Controller());
    // The same rule makes a repeated call harmless: the first call left two events, so the second
    // adds none. Otherwise one swing would report its end twice.
    EXPECT_EQ(animator->Controller()->Clips()[0].Events().size(), 2u);
}

TEST_F(AvatarAnimationTest, ADisabledAvatarHearsNoClipEvents) {
    // The relay is still active and passes the event on, so it is the avatar's own switch that
    // decides.
    avatar->SetEnabled(false);
    relay->OnAnimationEvent({0.0f, "OnAnimationEnded", "excavate"});
    EXPECT_FALSE(avatar->IsHit);
    avatar->SetEnabled(true);
    // The same event counts once the avatar is enabled again, so the refusal above was not due to
    // its name.
    relay->OnAnimationEvent({0.0f, "OnAnimationEnded", "excavate"});
    EXPECT_TRUE(avatar->IsHit);
}

} // namespace
