/*
 * Checks the Animator's transitions, clip events, parameters, cloning and sleep on small
 * controllers built in code. Most tests attach a controller with Make, which also adds an EventLog
 * to the same object, then move time on and compare the state name, the state time and the logged
 * events. Time moves either through Frames, which steps the whole world, or through Advance on the
 * animator alone. A transition taken in a frame starts the new state at time 0, so the entering
 * frame adds nothing to the new clip's time.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/Animator.h"
#include "engine/scene/World.h"

namespace {

using engine::AnimationClip;
using engine::AnimationEvent;
using engine::Animator;
using engine::AnimatorConditionMode;
using engine::AnimatorController;
using engine::AnimatorParameterType;

// Records every event with the game time it arrived at.
class EventLog : public engine::Behaviour, public engine::AnimationEventReceiver {
public:
    // Each entry is the event's function name and string parameter, in order of arrival.
    std::vector<std::pair<std::string, std::string>> events;
    // When set, a "Hit" event makes the receiver play this state from inside the callback; empty
    // means it only records.
    std::string playOnEvent;

    void OnAnimationEvent(const AnimationEvent& event) override {
        events.emplace_back(event.functionName, event.stringParameter);
        if (!playOnEvent.empty() && event.functionName == "Hit") {
            GetGameObject().GetComponent<Animator>()->Play(playOnEvent);
        }
    }
};

AnimationEvent Event(float time, std::string name, std::string text = {}) {
    AnimationEvent event;
    event.time = time;
    event.functionName = std::move(name);
    event.stringParameter = std::move(text);
    return event;
}

// The avatar's graph: idle and run by "MoveState", swinging while "Dig" is true; a swing that has
// begun ends before the avatar stops digging.
std::shared_ptr<AnimatorController> AvatarController() {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddParameter("MoveState", AnimatorParameterType::Int);
    controller->AddParameter("Dig", AnimatorParameterType::Bool);
    controller->AddClip(AnimationClip("idle", 1.0f, true));
    controller->AddClip(AnimationClip("run", 0.5f, true));
    AnimationClip& swing = controller->AddClip(AnimationClip("excavate", 0.8f, true));
    // The end event sits at the clip's full length and is added before the start event, so the
    // events are not added in time order.
    swing.AddEvent(Event(0.8f, "OnAnimationEnded", "excavate"));
    swing.AddEvent(Event(0.0f, "OnAnimationStarted", "excavate"));
    controller->AddState("Idle", "idle");
    controller->AddState("Run", "run");
    controller->AddState("Excavate", "excavate");
    controller->AddTransition("Idle", "Run").When("MoveState", AnimatorConditionMode::Equals, 1);
    controller->AddTransition("Run", "Idle").When("MoveState", AnimatorConditionMode::Equals, 0);
    // The empty source name stands for any state. Dig stays true during the swing, so this
    // transition must not enter Excavate again from itself, or the swing would start over each
    // frame and never reach its end.
    controller->AddTransition("", "Excavate").When("Dig", AnimatorConditionMode::If);
    // Both parts must hold: Dig is false and one full play, 0.8 s, has passed.
    controller->AddTransition("Excavate", "Idle")
        .When("Dig", AnimatorConditionMode::IfNot)
        .AfterExitTime(1.0f);
    return controller;
}

// The tree: a one-shot shake on the trigger "Distort", back to rest when it has played.
std::shared_ptr<AnimatorController> TreeController() {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddParameter("Distort", AnimatorParameterType::Trigger);
    controller->AddClip(AnimationClip("rest", 1.0f, true));
    controller->AddClip(AnimationClip("shake", 0.5f));
    controller->AddState("Rest", "rest");
    controller->AddState("Shake", "shake");
    // Lets a trigger set during a shake restart it instead of waiting for Rest.
    controller->AddTransition("", "Shake").When("Distort", AnimatorConditionMode::If).canTransitionToSelf =
        true;
    // With no condition, the exit time alone ends the shake after its 0.5 s.
    controller->AddTransition("Shake", "Rest").AfterExitTime(1.0f);
    return controller;
}

class AnimatorTest : public ::testing::Test {
protected:
    // Points log at the receiver of the newest animator, so a test that makes two must keep the
    // earlier log itself.
    Animator& Make(std::shared_ptr<AnimatorController> controller) {
        engine::GameObject& object = world.CreateObject("animated");
        Animator& animator = object.AddComponent<Animator>(std::move(controller));
        log = &object.AddComponent<EventLog>();
        return animator;
    }

    void Frames(int count, float step = 0.1f) {
        for (int i = 0; i < count; ++i) {
            world.Step(step);
        }
    }

    engine::World world;
    EventLog* log = nullptr;
};

// The rows build on each other, as a parameter keeps its value until it is set again. In the last
// row Dig is still true, so MoveState 1 does not end the swing.
TEST_F(AnimatorTest, AvatarMovesBetweenIdleRunAndSwinging) {
    Animator& animator = Make(AvatarController());
    // The first frame enters the state that was added first; before it the animator has no current
    // state.
    Frames(1);
    EXPECT_EQ(animator.CurrentStateName(), "Idle");

    struct Step {
        const char* parameter;
        int value;
        const char* expected;
    };
    const Step steps[] = {
        {"MoveState", 1, "Run"},
        {"MoveState", 0, "Idle"},
        {"Dig", 1, "Excavate"},
        {"MoveState", 1, "Excavate"},
    };
    for (const Step& step : steps) {
        // The setters refuse a parameter of another type, so the name picks which one to call.
        if (std::string(step.parameter) == "Dig") {
            EXPECT_TRUE(animator.SetBool(step.parameter, step.value != 0));
        } else {
            EXPECT_TRUE(animator.SetInteger(step.parameter, step.value));
        }
        Frames(1);
        EXPECT_EQ(animator.CurrentStateName(), step.expected) << step.parameter << " = " << step.value;
    }
}

TEST_F(AnimatorTest, AStopWhileSwingingWaitsForTheSwingToEnd) {
    Animator& animator = Make(AvatarController());
    animator.SetBool("Dig", true);
    Frames(1); // enters the swing at 0.1 s
    Frames(3); // 0.3 s into the swing
    animator.SetBool("Dig", false);
    Frames(4); // 0.7 s: still swinging
    EXPECT_EQ(animator.CurrentStateName(), "Excavate");
    Frames(1); // passes 0.8 s
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    // The end event and the exit to Idle both fall due in the frame that reaches 0.8 s, so the
    // count shows that leaving the state does not swallow the event.
    int ended = 0;
    for (const auto& event : log->events) {
        ended += event.first == "OnAnimationEnded";
    }
    EXPECT_EQ(ended, 1) << "the swing that was stopped still hits once";
}

TEST_F(AnimatorTest, ClipEventsArriveOnceEachAtTheirTimesAndEveryLoop) {
    auto controller = std::make_shared<AnimatorController>();
    AnimationClip& clip = controller->AddClip(AnimationClip("loop", 1.0f, true));
    clip.AddEvent(Event(0.0f, "Start"));
    clip.AddEvent(Event(0.35f, "Middle"));
    clip.AddEvent(Event(1.0f, "End"));
    controller->AddState("Loop", "loop");
    Animator& animator = Make(controller);

    // The first call enters the state and also plays its 0.3 s, so the start event at 0 is sent
    // here.
    animator.Advance(0.3f);
    EXPECT_EQ(log->events.size(), 1u) << "only the start, on entry";
    animator.Advance(0.1f);
    ASSERT_EQ(log->events.size(), 2u);
    EXPECT_EQ(log->events[1].first, "Middle");
    animator.Advance(0.6f); // exactly the end of the first loop
    ASSERT_EQ(log->events.size(), 4u);
    // Where the loop wraps, the event at the clip's length comes before the next round's event at
    // 0.
    EXPECT_EQ(log->events[2].first, "End");
    EXPECT_EQ(log->events[3].first, "Start");
    animator.Advance(2.5f); // two more ends and the middles of loops 2, 3 and 4
    std::vector<std::string> names;
    for (std::size_t i = 4; i < log->events.size(); ++i) {
        names.push_back(log->events[i].first);
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"Middle", "End", "Start", "Middle", "End", "Start", "Middle"}));
    // The calls add up to 0.3 + 0.1 + 0.6 + 2.5 = 3.5 s, which is 0.5 s into the fourth round:
    // StateTime wraps with the loop.
    EXPECT_NEAR(animator.StateTime(), 0.5f, 1e-4f);
}

// The second call takes the total to 0.8 s, past the clip's 0.5 s, so "Done" is sent and the time
// stops at the end. The further 3 s must add neither time nor a second event.
TEST_F(AnimatorTest, AOneShotClipPlaysItsEventsOnceAndHolds) {
    auto controller = std::make_shared<AnimatorController>();
    AnimationClip& clip = controller->AddClip(AnimationClip("once", 0.5f));
    clip.AddEvent(Event(0.5f, "Done"));
    controller->AddState("Once", "once");
    Animator& animator = Make(controller);
    animator.Advance(0.4f);
    EXPECT_TRUE(log->events.empty());
    animator.Advance(0.4f);
    animator.Advance(3.0f);
    ASSERT_EQ(log->events.size(), 1u);
    EXPECT_FLOAT_EQ(animator.StateTime(), 0.5f);
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 1.0f);
}

TEST_F(AnimatorTest, TheTreeShakesOncePerTriggerAndComesBackToRest) {
    Animator& animator = Make(TreeController());
    Frames(1);
    EXPECT_TRUE(animator.SetTrigger("Distort"));
    Frames(1);
    EXPECT_EQ(animator.CurrentStateName(), "Shake");
    EXPECT_FALSE(animator.GetBool("Distort")) << "the transition used the trigger";
    // Only 0.2 s of the 0.5 s shake has played; the next three frames complete it.
    Frames(2);
    EXPECT_EQ(animator.CurrentStateName(), "Shake") << "not restarted without a new trigger";
    Frames(3);
    EXPECT_EQ(animator.CurrentStateName(), "Rest");

    // A hit during a shake starts it again.
    animator.SetTrigger("Distort");
    Frames(1);
    Frames(3);
    animator.SetTrigger("Distort");
    Frames(1);
    EXPECT_EQ(animator.CurrentStateName(), "Shake");
    // The state name is "Shake" with or without a restart, so the time decides: a restart gives 0,
    // playing on would give 0.4 s.
    EXPECT_LT(animator.StateTime(), 0.05f);
}

// Two receivers must stay silent for different reasons: one is enabled but on another object, the
// other is on the animator's object but disabled. The check on log proves that an event was sent
// in this frame, the swing's start.
TEST_F(AnimatorTest, EventsReachOnlyEnabledReceiversOfTheSameObject) {
    Animator& animator = Make(AvatarController());
    engine::GameObject& other = world.CreateObject("other");
    EventLog& elsewhere = other.AddComponent<EventLog>();
    EventLog& disabled = animator.GetGameObject().AddComponent<EventLog>();
    disabled.SetEnabled(false);
    animator.SetBool("Dig", true);
    Frames(1);
    EXPECT_FALSE(log->events.empty());
    EXPECT_TRUE(elsewhere.events.empty());
    EXPECT_TRUE(disabled.events.empty());
}

// One Advance of 0.5 s passes both events, at 0.2 s and 0.3 s. The receiver plays B on the first,
// so the second, which belongs to the clip just left, must not arrive.
TEST_F(AnimatorTest, AReceiverThatChangesStateStopsTheOldClipsRemainingEvents) {
    auto controller = std::make_shared<AnimatorController>();
    AnimationClip& clip = controller->AddClip(AnimationClip("a", 1.0f));
    clip.AddEvent(Event(0.2f, "Hit"));
    clip.AddEvent(Event(0.3f, "After"));
    controller->AddClip(AnimationClip("b", 1.0f));
    controller->AddState("A", "a");
    controller->AddState("B", "b");
    Animator& animator = Make(controller);
    log->playOnEvent = "B";
    animator.Advance(0.5f);
    EXPECT_EQ(animator.CurrentStateName(), "B");
    ASSERT_EQ(log->events.size(), 1u);
    EXPECT_EQ(log->events[0].first, "Hit");
}

// A setter returns false for an unknown name and for a parameter of another type, and Play does so
// for an unknown state. Dig is a bool, so it cannot be set as a trigger.
TEST_F(AnimatorTest, ParametersAreCheckedByNameAndType) {
    Animator& animator = Make(AvatarController());
    EXPECT_FALSE(animator.SetBool("Missing", true));
    EXPECT_FALSE(animator.SetBool("MoveState", true)) << "an int is not a bool";
    EXPECT_FALSE(animator.SetTrigger("Dig"));
    EXPECT_TRUE(animator.SetInteger("MoveState", 1));
    EXPECT_EQ(animator.GetInteger("MoveState"), 1);
    EXPECT_FALSE(animator.Play("Nowhere"));
}

TEST_F(AnimatorTest, AClonedAnimatorSharesTheClipsAndStartsAfresh) {
    engine::GameObject& templateObject = world.CreateAsset("avatar");
    Animator& original = templateObject.AddComponent<Animator>(AvatarController());
    engine::GameObject& copy = world.Instantiate(templateObject);
    Animator* cloned = copy.GetComponent<Animator>();
    ASSERT_NE(cloned, nullptr);
    // Equal controllers mean the copy shares the clips and graph, while its current state is its
    // own and stays empty until the first step.
    EXPECT_EQ(cloned->Controller(), original.Controller());
    EXPECT_TRUE(cloned->CurrentStateName().empty());
    world.Step(0.1f);
    EXPECT_EQ(cloned->CurrentStateName(), "Idle");
}

} // namespace

namespace {

// Rest has no events and is left only by the trigger, so nothing can happen in it until a
// parameter changes. Sleeping must not show from outside: the times read as if every frame had
// been played.
TEST_F(AnimatorTest, AnAnimatorAtRestSleepsAndWakesAsIfItHadPlayedOn) {
    Animator& animator = Make(TreeController());
    Frames(2);
    EXPECT_TRUE(animator.IsAsleep()) << "a loop without events that only the trigger leaves";
    Frames(13);
    // Fifteen frames of a tenth of a second into a loop of one second, as if it had played them.
    EXPECT_NEAR(animator.StateTime(), 0.5f, 1e-4f);
    // NormalizedTime keeps the completed rounds, 1.5 s over a length of 1 s, where StateTime wraps
    // to 0.5.
    EXPECT_NEAR(animator.NormalizedTime(), 1.5f, 1e-4f);

    // The trigger was not set, so this succeeds without changing anything.
    EXPECT_TRUE(animator.ResetTrigger("Distort"));
    EXPECT_TRUE(animator.IsAsleep()) << "a value written again unchanged lets it sleep";
    EXPECT_TRUE(animator.SetTrigger("Distort"));
    EXPECT_FALSE(animator.IsAsleep());
    Frames(1);
    EXPECT_EQ(animator.CurrentStateName(), "Shake") << "the frame after the trigger, as when awake";
    // Five frames play the shake's 0.5 s and return to Rest; the check for sleep comes one frame
    // later.
    Frames(5);
    EXPECT_EQ(animator.CurrentStateName(), "Rest");
    Frames(1);
    EXPECT_TRUE(animator.IsAsleep());
}

TEST_F(AnimatorTest, ALoopWithEventsOrAnExitTimeToComeNeverSleeps) {
    // The avatar's swing keeps sending its events, and a loop left after its third round must
    // still be left then.
    Animator& swinging = Make(AvatarController());
    // Bound before the second Make moves log to another receiver.
    EventLog& swingLog = *log;
    swinging.SetBool("Dig", true);
    auto timed = std::make_shared<AnimatorController>();
    timed->AddClip(AnimationClip("wait", 1.0f, true));
    timed->AddClip(AnimationClip("go", 1.0f, true));
    timed->AddState("Wait", "wait");
    timed->AddState("Go", "go");
    timed->AddTransition("Wait", "Go").AfterExitTime(3.0f);
    Animator& waiting = Make(timed);

    // Forty frames are 4 s. The swing is entered in the first, and the other 3.9 s hold four full
    // rounds of 0.8 s: five starts and four ends, nine events. The waiting loop reaches its exit
    // time at 3 s and has gone on to Go by the end, which it could not do if it had slept through
    // that moment.
    Frames(40);
    EXPECT_FALSE(swinging.IsAsleep());
    EXPECT_GE(swingLog.events.size(), 8u) << "a start and an end for each of the swings";
    EXPECT_EQ(waiting.CurrentStateName(), "Go");
}

} // namespace
