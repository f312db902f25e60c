#pragma once

namespace engine {

// Shapes of a tween's progress over its duration.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InSine,
    OutSine,
    InOutSine,
    InCubic,
    OutCubic,
    OutBack
};

// The eased progress for a linear progress `t` in [0, 1]; 0 and 1 map to themselves.
float Evaluate(Ease ease, float t);

} // namespace engine
