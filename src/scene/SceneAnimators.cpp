/*
 * Builds the animation state machines of the avatar and the trees in code. Each call returns a new
 * controller with its parameters, clips, states and transitions; a state refers to its clip by
 * name, and a transition to its states and parameter by name, so renaming one means changing each
 * place that uses it.
 */
#include "scene/SceneAnimators.h"

namespace SceneAnimators {

using engine::AnimatorConditionMode;
using engine::AnimatorParameterType;

std::shared_ptr<engine::AnimatorController> Avatar(float digClipLength) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddParameter("Dig", AnimatorParameterType::Bool);
    controller->AddParameter("MoveState", AnimatorParameterType::Int);
    controller->AddClip(engine::AnimationClip("idle", 1.0f, true));
    controller->AddClip(engine::AnimationClip("run", 0.6f, true));
    controller->AddClip(engine::AnimationClip("excavate", digClipLength));
    controller->AddState("Idle", "idle");
    controller->AddState("Run", "run");
    controller->AddState("Excavate", "excavate");
    // Digging wins over running: the avatar stops to swing.
    controller->AddTransition("Idle", "Excavate").When("Dig", AnimatorConditionMode::If);
    // Run needs its own way into Excavate; otherwise a running avatar would have to pass through
    // Idle first.
    controller->AddTransition("Run", "Excavate").When("Dig", AnimatorConditionMode::If);
    // The only way out of Excavate, and it tests no parameter, so clearing Dig does not by itself
    // cut a swing short.
    controller->AddTransition("Excavate", "Idle").AfterExitTime(1.0f);
    controller->AddTransition("Idle", "Run").When("MoveState", AnimatorConditionMode::Equals, 1.0f);
    // The exact opposite of the test above: 1 means running, and any other value, 0 or 2 alike,
    // leads back to Idle.
    controller->AddTransition("Run", "Idle").When("MoveState", AnimatorConditionMode::NotEqual, 1.0f);
    return controller;
}

std::shared_ptr<engine::AnimatorController> Tree(float shakeLength) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddParameter("Distort", AnimatorParameterType::Trigger);
    controller->AddClip(engine::AnimationClip("idle", 1.0f, true));
    controller->AddClip(engine::AnimationClip("distort", shakeLength));
    controller->AddState("Idle", "idle");
    controller->AddState("Distort", "distort");
    controller->AddTransition("", "Distort").When("Distort", AnimatorConditionMode::If);
    controller->AddTransition("Distort", "Idle").AfterExitTime(1.0f);
    return controller;
}

} // namespace SceneAnimators
