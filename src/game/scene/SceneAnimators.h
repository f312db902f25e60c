#pragma once

#include <memory>

#include "engine/anim/AnimatorController.h"

// The animation graphs of the scene's characters and trees.
namespace SceneAnimators {

// Idle and run by "MoveState" (0 standing, 1 moving); the swing "excavate" while "Dig" is true,
// back to idle at its end, and again from there while digging goes on.
std::shared_ptr<engine::AnimatorController> Avatar(float digClipLength);

// Standing still; the trigger "Distort" plays a short shake, "DistortSoftly" the same at a quarter of its
// size.
std::shared_ptr<engine::AnimatorController> Tree(float shakeLength);

} // namespace SceneAnimators
