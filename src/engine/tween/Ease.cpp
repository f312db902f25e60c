/*
 * Maps linear progress to eased progress with one closed formula per curve, keeping no state.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float HalfPi = 1.57079632679f;
constexpr float BackOvershoot = 1.70158f;
} // namespace

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2.0f - t);
    case Ease::InOutQuad:
        // Two parabolas that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
        return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InSine:
        return 1.0f - std::cos(t * HalfPi);
    case Ease::OutSine:
        return std::sin(t * HalfPi);
    case Ease::InOutSine:
        return 0.5f * (1.0f - std::cos(t * 2.0f * HalfPi));
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic: {
        float u = 1.0f - t;
        return 1.0f - u * u * u;
    }
    case Ease::OutBack: {
        // Runs from -1 to 0. At t = 0.5 the result is about 1.088, past the target before settling
        // on 1.
        float u = t - 1.0f;
        return 1.0f + u * u * ((BackOvershoot + 1.0f) * u + BackOvershoot);
    }
    }
    return t;
}

} // namespace engine
