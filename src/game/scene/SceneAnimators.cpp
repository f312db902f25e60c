#include "scene/SceneAnimators.h"

#include <string>
#include <utility>

#include "core/Vec.h"
#include "engine/fx/Motion.h"

namespace SceneAnimators {
namespace {

using engine::AnimationClip;
using engine::AnimatorConditionMode;
using engine::AnimatorParameterType;
using engine::PoseKey;
using engine::PoseTrack;

// Angles in degrees about the part's joint: +x swings a hanging limb backwards, -x forwards,
// +z swings it out to the right (the model faces +z).
PoseKey Key(float time, Vec3 rotation, Vec3 offset = {}) {
    return {time, rotation, offset};
}

// Breathing: the chest rises a little, the head nods, the arms sway.
AnimationClip IdleClip() {
    AnimationClip clip("idle", 1.0f, true);
    clip.AddTrack(PoseTrack("Torso", {Key(0.0f, {}), Key(0.5f, {-2, 0, 0}, {0, 0.015f, 0}), Key(1.0f, {})}));
    clip.AddTrack(PoseTrack("Head", {Key(0.0f, {}), Key(0.5f, {3, 0, 0}), Key(1.0f, {})}));
    clip.AddTrack(
        PoseTrack("ArmLeft", {Key(0.0f, {0, 0, -3}), Key(0.5f, {0, 0, -6}), Key(1.0f, {0, 0, -3})}));
    clip.AddTrack(
        PoseTrack("ArmRight", {Key(0.0f, {-10, 0, 3}), Key(0.5f, {-12, 0, 6}), Key(1.0f, {-10, 0, 3})}));
    return clip;
}

// Legs and arms swing against each other, the body bobs twice a stride and leans into the run.
AnimationClip RunClip() {
    AnimationClip clip("run", 0.6f, true);
    clip.AddTrack(
        PoseTrack("LegLeft", {Key(0.0f, {-35, 0, 0}), Key(0.3f, {35, 0, 0}), Key(0.6f, {-35, 0, 0})}));
    clip.AddTrack(
        PoseTrack("LegRight", {Key(0.0f, {35, 0, 0}), Key(0.3f, {-35, 0, 0}), Key(0.6f, {35, 0, 0})}));
    clip.AddTrack(
        PoseTrack("ArmLeft", {Key(0.0f, {30, 0, -5}), Key(0.3f, {-30, 0, -5}), Key(0.6f, {30, 0, -5})}));
    // The axe arm swings less.
    clip.AddTrack(
        PoseTrack("ArmRight", {Key(0.0f, {-35, 0, 5}), Key(0.3f, {5, 0, 5}), Key(0.6f, {-35, 0, 5})}));
    clip.AddTrack(PoseTrack("Hips", {Key(0.0f, {}), Key(0.15f, {0, 0, 0}, {0, 0.05f, 0}), Key(0.3f, {}),
                                     Key(0.45f, {0, 0, 0}, {0, 0.05f, 0}), Key(0.6f, {})}));
    clip.AddTrack(PoseTrack("Torso", {Key(0.0f, {8, -6, 0}), Key(0.3f, {8, 6, 0}), Key(0.6f, {8, -6, 0})}));
    return clip;
}

// The swing: the axe goes up over the shoulder for most of the clip and comes down on the tree at
// its very end, the moment the hit counts.
AnimationClip ChopClip(float length) {
    AnimationClip clip("excavate", length);
    const float up = length * 0.55f, hold = length * 0.7f;
    clip.AddTrack(PoseTrack("ArmRight", {Key(0.0f, {-10, 0, 3}), Key(up, {-165, 0, -10}),
                                         Key(hold, {-170, 0, -12}), Key(length, {-55, 0, -5})}));
    clip.AddTrack(PoseTrack("ArmLeft", {Key(0.0f, {0, 0, -3}), Key(up, {-120, 0, 15}),
                                        Key(hold, {-125, 0, 15}), Key(length, {-50, 0, 10})}));
    clip.AddTrack(PoseTrack(
        "Torso", {Key(0.0f, {}), Key(up, {-10, -20, 0}), Key(hold, {-12, -22, 0}), Key(length, {18, 5, 0})}));
    clip.AddTrack(PoseTrack("Head", {Key(0.0f, {}), Key(up, {-6, 10, 0}), Key(length, {10, 0, 0})}));
    clip.AddTrack(PoseTrack("LegLeft", {Key(0.0f, {}), Key(up, {-12, 0, 0}), Key(length, {-15, 0, 0})}));
    clip.AddTrack(PoseTrack("LegRight", {Key(0.0f, {}), Key(up, {8, 0, 0}), Key(length, {10, 0, 0})}));
    return clip;
}

// A struck tree rocks and settles; `amount` of the full rock.
AnimationClip ShakeClip(std::string name, float length, float amount) {
    AnimationClip clip(std::move(name), length);
    clip.AddTrack(PoseTrack("Look", {Key(0.0f, {}), Key(length * 0.15f, Vec3{5, 0, 3} * amount),
                                     Key(length * 0.4f, Vec3{-4, 0, -2} * amount),
                                     Key(length * 0.65f, Vec3{2, 0, 1} * amount), Key(length, {})}));
    return clip;
}

} // namespace

std::shared_ptr<engine::AnimatorController> Avatar(float digClipLength) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddParameter("Dig", AnimatorParameterType::Bool);
    controller->AddParameter("MoveState", AnimatorParameterType::Int);
    controller->AddClip(IdleClip());
    controller->AddClip(RunClip());
    controller->AddClip(ChopClip(digClipLength));
    controller->AddState("Idle", "idle");
    controller->AddState("Run", "run");
    controller->AddState("Excavate", "excavate");
    // Digging wins over running: the avatar stops to swing.
    controller->AddTransition("Idle", "Excavate").When("Dig", AnimatorConditionMode::If);
    controller->AddTransition("Run", "Excavate").When("Dig", AnimatorConditionMode::If);
    controller->AddTransition("Excavate", "Idle").AfterExitTime(1.0f);
    controller->AddTransition("Idle", "Run").When("MoveState", AnimatorConditionMode::Equals, 1.0f);
    controller->AddTransition("Run", "Idle").When("MoveState", AnimatorConditionMode::NotEqual, 1.0f);
    return controller;
}

std::shared_ptr<engine::AnimatorController> Tree(float shakeLength) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddParameter("Distort", AnimatorParameterType::Trigger);
    controller->AddParameter("DistortSoftly", AnimatorParameterType::Trigger);
    controller->AddClip(engine::AnimationClip("idle", 1.0f, true));
    controller->AddClip(ShakeClip("distort", shakeLength, 1.0f));
    controller->AddClip(ShakeClip("distort_softly", shakeLength, engine::Motion::ReducedAmount));
    controller->AddState("Idle", "idle");
    controller->AddState("Distort", "distort");
    controller->AddState("DistortSoftly", "distort_softly");
    controller->AddTransition("", "Distort").When("Distort", AnimatorConditionMode::If);
    controller->AddTransition("", "DistortSoftly").When("DistortSoftly", AnimatorConditionMode::If);
    controller->AddTransition("Distort", "Idle").AfterExitTime(1.0f);
    controller->AddTransition("DistortSoftly", "Idle").AfterExitTime(1.0f);
    return controller;
}

} // namespace SceneAnimators
