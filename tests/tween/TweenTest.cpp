/*
 * Checks the tween engine by moving time by hand and comparing transforms, handle state and
 * callback counts. The fixture owns a world; tests create tweens through its manager or the Tweens
 * helpers, and Advance feeds seconds straight to the manager, while a few tests step the world to
 * cover that path too. Moves that are measured midway use linear easing, so the expected positions
 * are plain fractions of the distance. A tween is a handle, and much of the file is about what it
 * may still do after its tween has ended.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

namespace {

using engine::Quat;
using engine::Tween;
using engine::TweenManager;
using engine::Vec3;

constexpr float Tolerance = 1e-4f;

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = Tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TweenTest : public ::testing::Test {
protected:
    engine::Transform& Node(const char* name = "node") { return world.CreateObject(name).GetTransform(); }
    TweenManager& Manager() { return world.Get<TweenManager>(); }
    // Splits the total into equal steps, so the time covered does not depend on their number; many
    // small steps imitate frames.
    void Advance(float seconds, int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            Manager().Advance(seconds / static_cast<float>(steps));
        }
    }

    engine::World world;
    int completions = 0;
};

TEST_F(TweenTest, MoveReachesItsEndAndCompletesOnce) {
    engine::Transform& node = Node();
    Tween tween = Manager().Move(node, {10, 0, 0}, 1.0f).SetEase(engine::Ease::Linear);
    tween.OnComplete([this] { ++completions; });
    Advance(0.5f);
    ExpectNear(node.Position(), {5, 0, 0});
    EXPECT_TRUE(tween.IsActive());
    // Brings the time to 1.1 s, past the end: the node must stop at 10 and not run on to 11. The
    // further second shows that the callback does not fire again.
    Advance(0.6f);
    ExpectNear(node.Position(), {10, 0, 0});
    EXPECT_FALSE(tween.IsActive());
    Advance(1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KillStopsWhereItIsWithoutTheCallback) {
    engine::Transform& node = Node();
    Tween tween = Manager().Move(node, {10, 0, 0}, 1.0f).SetEase(engine::Ease::Linear);
    tween.OnComplete([this] { ++completions; });
    Advance(0.25f);
    tween.Kill();
    Advance(1.0f);
    ExpectNear(node.Position(), {2.5f, 0, 0});
    EXPECT_FALSE(tween.IsActive());
    // On a live tween Kill(true) and Complete would jump to the end and run the callback. This
    // handle is dead, so both do nothing and the node stays at 2.5.
    tween.Kill(true);
    tween.Complete();
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndRunsTheCallbackOnce) {
    for (bool viaKill : {false, true}) {
        // The fixture is shared by both passes, so the count starts over to make each pass prove
        // its own single callback.
        completions = 0;
        engine::Transform& node = Node();
        Tween tween = Manager().Move(node, {0, 4, 0}, 1.0f);
        tween.OnComplete([this] { ++completions; });
        Advance(0.1f);
        viaKill ? tween.Kill(true) : tween.Complete();
        ExpectNear(node.Position(), {0, 4, 0});
        tween.Complete();
        Advance(2.0f);
        EXPECT_EQ(completions, 1) << (viaKill ? "Kill(true)" : "Complete");
    }
}

TEST_F(TweenTest, ACompletedTweenThatNeverRanStillEndsAtItsTarget) {
    engine::Transform& node = Node();
    node.SetPosition({1, 1, 1});
    Tween tween = Manager().Move(node, {3, 1, 1}, 1.0f);
    // No time has passed, so the tween has not yet written a position; the end must still be
    // applied, not just the tween dropped.
    tween.Complete();
    ExpectNear(node.Position(), {3, 1, 1});
}

TEST_F(TweenTest, PunchSwingsAroundTheRestScaleAndEndsAtRest) {
    engine::Transform& node = Node();
    node.SetLocalScale({2, 2, 2});
    // The rest scale is 2 and the punch 0.25, so the swing may not exceed 2.25.
    Tween tween = Manager().PunchScale(node, {0.25f, 0.25f, 0.25f}, 0.1f, 10, 1.0f);
    float largest = 0.0f;
    float smallest = 10.0f;
    // The 40 steps of 0.0024 s add up to 0.096 s, just short of the 0.1 s duration, so the samples
    // are taken while the punch is running.
    for (int i = 0; i < 40; ++i) {
        Advance(0.0024f);
        largest = std::max(largest, node.LocalScale().x);
        smallest = std::min(smallest, node.LocalScale().x);
    }
    EXPECT_GT(largest, 2.1f);
    EXPECT_LT(smallest, 1.9f) << "elasticity 1 swings below rest too";
    EXPECT_LE(largest, 2.25f + Tolerance);
    Advance(0.1f);
    ExpectNear(node.LocalScale(), {2, 2, 2});
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, APunchCompletedEarlyIsAtRestAndANewOneStartsFromRest) {
    engine::Transform& node = Node();
    Tween first = Manager().PunchScale(node, {0.3f, 0.3f, 0.3f}, 0.1f);
    first.OnComplete([this] { ++completions; });
    Advance(0.013f);
    // Makes sure that the punch is away from rest at this moment; otherwise completing it would
    // prove nothing.
    ASSERT_NE(node.LocalScale().x, 1.0f);
    first.Complete();
    ExpectNear(node.LocalScale(), {1, 1, 1});
    // A punch swings around the scale it finds. Had the first one left the node displaced, the
    // second would take that as rest and not end at 1.
    Tween second = Manager().PunchScale(node, {0.3f, 0.3f, 0.3f}, 0.1f);
    Advance(0.2f);
    ExpectNear(node.LocalScale(), {1, 1, 1});
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(second.IsActive());
}

TEST_F(TweenTest, JumpArcsAboveTheStraightPathAndLandsOnTheTarget) {
    engine::Transform& node = Node();
    node.SetPosition({0, 0, 0});
    Manager().Jump(node, {4, 2, 0}, 1.0f, 1, 1.0f);
    Advance(0.5f);
    // Halfway along the straight path is (2, 1); the jump height of 1 comes on top, which gives y
    // = 2.
    ExpectNear(node.Position(), {2, 1 + 1, 0});
    Advance(0.5f);
    ExpectNear(node.Position(), {4, 2, 0});

    engine::Transform& hopper = Node("hopper");
    // Two hops share one second, half a second each: on the ground at 0.5 s and at the top of the
    // second hop at 0.75 s.
    Manager().Jump(hopper, {0, 0, 0}, 1.0f, 2, 1.0f);
    Advance(0.5f);
    EXPECT_NEAR(hopper.Position().y, 0.0f, Tolerance) << "between two hops";
    Advance(0.25f);
    EXPECT_NEAR(hopper.Position().y, 1.0f, Tolerance) << "top of the second hop";
}

TEST_F(TweenTest, ASequenceAppendsOneAfterAnotherAndJoinsAlongside) {
    engine::Transform& a = Node("a");
    engine::Transform& b = Node("b");
    Tween sequence = Manager().CreateSequence();
    // The first move of a takes 0 to 1 s and the second 1 to 2 s. Join starts b together with the
    // member appended last, so b runs from 1 to 1.5 s and does not lengthen the sequence.
    sequence.Append(Manager().Move(a, {1, 0, 0}, 1.0f).SetEase(engine::Ease::Linear))
        .Append(Manager().Move(a, {1, 2, 0}, 1.0f).SetEase(engine::Ease::Linear))
        .Join(Manager().Move(b, {0, 0, 3}, 0.5f).SetEase(engine::Ease::Linear));
    sequence.OnComplete([this] { ++completions; });
    EXPECT_FLOAT_EQ(sequence.Duration(), 2.0f);
    EXPECT_EQ(Manager().ActiveCount(), 1) << "members run inside the sequence";

    Advance(0.5f);
    ExpectNear(a.Position(), {0.5f, 0, 0});
    ExpectNear(b.Position(), {0, 0, 0}); // joined to the second, not yet begun
    // At 1.25 s a is a quarter into its second move, y = 0.5, and b is halfway through its half
    // second, z = 1.5.
    Advance(0.75f);
    ExpectNear(a.Position(), {1, 0.5f, 0});
    ExpectNear(b.Position(), {0, 0, 1.5f});
    Advance(1.0f);
    ExpectNear(a.Position(), {1, 2, 0});
    ExpectNear(b.Position(), {0, 0, 3});
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, AnEndlessLoopRestartsEachRoundUntilKilled) {
    // The tutorial arrow: half a turn per second while it bobs up and back in the first 0.6 s.
    engine::Transform& arrow = Node("arrow");
    arrow.SetPosition({0, 2, 0});
    Tween bob = Manager().CreateSequence();
    bob.Append(Manager().Move(arrow, {0, 3, 0}, 0.3f).SetEase(engine::Ease::Linear))
        .Append(Manager().Move(arrow, {0, 2, 0}, 0.3f).SetEase(engine::Ease::Linear));
    Tween loop = Manager().CreateSequence();
    // The turn and the bob start together. The longer turn sets the round to 1 s, so the arrow
    // rests for the last 0.4 s.
    loop.Join(Manager().Rotate(arrow, Quat::Euler({0, 180, 0}), 1.0f)).Join(bob).SetLoops(-1);
    int rounds = 0;
    // Sits at the end of the round and takes no time, so the duration stays 1 s and the count
    // rises once per round.
    loop.AppendCallback([&rounds] { ++rounds; });
    EXPECT_FLOAT_EQ(loop.Duration(), 1.0f);

    // The 43 steps of 0.05 s make 2.15 s: two full rounds and 0.15 s of the third, half of the 0.3
    // s rise from 2 to 3.
    Advance(2.15f, 43);
    EXPECT_TRUE(loop.IsActive());
    EXPECT_EQ(rounds, 2);
    EXPECT_NEAR(arrow.Position().y, 2.5f, 1e-3f) << "0.15 s into the third round";
    loop.Kill();
    Advance(1.0f);
    EXPECT_NEAR(arrow.Position().y, 2.5f, 1e-3f);
    EXPECT_EQ(rounds, 2);
    EXPECT_EQ(Manager().ActiveCount(), 0);
}

TEST_F(TweenTest, ACallbackMayStartTheNextTweenOnTheSameNode) {
    engine::Transform& drop = Node("drop");
    Tween second;
    Tween first = Manager().Jump(drop, {1, 0, 0}, 1.0f, 1, 0.5f);
    // The callback runs inside the manager's own advance, so the manager must cope with a new
    // tween being added while it is working through its list.
    first.OnComplete([&] { second = Manager().Jump(drop, {2, 0, 0}, 1.0f, 1, 0.5f); });
    Advance(0.5f);
    EXPECT_TRUE(second.IsActive());
    EXPECT_FALSE(first.IsActive()) << "a reused slot does not revive the old handle";
    // The new jump has been started but has not moved yet; it begins with the next advance.
    ExpectNear(drop.Position(), {1, 0, 0});
    Advance(0.5f);
    ExpectNear(drop.Position(), {2, 0, 0});
}

TEST_F(TweenTest, TweensOfADestroyedObjectDieWithoutTheirCallbacks) {
    engine::GameObject& object = world.CreateObject("doomed");
    engine::Transform& other = Node("other");
    Tween alone = engine::Tweens::Move(object.GetTransform(), {5, 0, 0}, 1.0f);
    alone.OnComplete([this] { ++completions; });
    Tween sequence = engine::Tweens::Sequence(world);
    // One member drives a node that lives on, the other the doomed object. Losing one target ends
    // the whole sequence, not just that member.
    sequence.Append(engine::Tweens::Move(other, {1, 0, 0}, 1.0f))
        .Append(engine::Tweens::Scale(object.GetTransform(), {2, 2, 2}, 1.0f));
    world.Destroy(object);
    world.Step(0.1f);
    EXPECT_FALSE(alone.IsActive());
    EXPECT_FALSE(sequence.IsActive());
    // Long enough for both to have finished, so a callback that was merely delayed would show up
    // here.
    world.Step(2.0f);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, TheWorldAdvancesTweensOncePerFrameInGameTime) {
    engine::Transform& node = Node();
    Tween tween = engine::Tweens::Move(node, {3, 0, 0}, 1.0f).SetEase(engine::Ease::Linear);
    // Five steps of 0.1 s cover half the duration, so x is 1.5. Advancing twice per frame would
    // already have reached 3.
    for (int i = 0; i < 5; ++i) {
        world.Step(0.1f);
    }
    ExpectNear(node.Position(), {1.5f, 0, 0});
    for (int i = 0; i < 10; ++i) {
        world.Step(0.1f);
    }
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(&world.Get<TweenManager>(), &Manager());
}

TEST_F(TweenTest, HandlesOutliveTheirWorld) {
    Tween tween;
    {
        // The inner block ends the world before the handle. Afterwards the handle must report
        // itself inactive and ignore Kill and Complete, without reaching for the manager that is
        // gone.
        engine::World other;
        tween = engine::Tweens::Move(other.CreateObject("n").GetTransform(), {1, 0, 0}, 1.0f);
        EXPECT_TRUE(tween.IsActive());
    }
    EXPECT_FALSE(tween.IsActive());
    tween.Kill();
    tween.Complete();
}

} // namespace

TEST_F(TweenTest, ASlotTakenAgainRunsOnceAndCountsOnce) {
    engine::Transform& first = Node("first");
    engine::Transform& second = Node("second");
    engine::Transform& third = Node("third");
    Manager().Move(first, {1, 0, 0}, 0.5f).SetEase(engine::Ease::Linear);
    Manager().Move(second, {10, 0, 0}, 4.0f).SetEase(engine::Ease::Linear);
    // The first move ends at 0.5 s, while the second is a quarter through its 4 s.
    Advance(1.0f);
    EXPECT_EQ(Manager().ActiveCount(), 1) << "the first has ended, its slot is free";

    // Takes the first one's slot, below the second's, before any advance has tidied the list.
    Manager().Move(third, {4, 0, 0}, 1.0f).SetEase(engine::Ease::Linear);
    EXPECT_EQ(Manager().ActiveCount(), 2);
    Advance(0.5f);
    // Each tween must get the 0.5 s once. Run twice, the third node would already be at 4 and the
    // second at 5 instead of 3.75.
    ExpectNear(third.Position(), {2, 0, 0});
    ExpectNear(second.Position(), {3.75f, 0, 0});
    Advance(0.5f);
    ExpectNear(third.Position(), {4, 0, 0});
    EXPECT_EQ(Manager().ActiveCount(), 1);
}
