#pragma once

#include "core/Random.h"

namespace RandomExtensions {
// A float from min to max: the generator's next double narrowed to single precision, then
// (max - min) * f + min in single precision. The narrowing can round up to exactly max.
inline float Next(Random& random, float min, float max) {
    float f = static_cast<float>(random.NextDouble());
    return (max - min) * f + min;
}
} // namespace RandomExtensions
