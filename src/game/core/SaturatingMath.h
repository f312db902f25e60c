#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// Arithmetic on values a save may hold at the ends of the int range: a result past the range stops
// at its end instead of wrapping round to the other one.
inline int SaturatingAdd(int a, int b) {
    int sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    }
    return sum;
}

inline int SaturatingSubtract(int a, int b) {
    int difference = 0;
    if (__builtin_sub_overflow(a, b, &difference)) {
        return b < 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    }
    return difference;
}

inline int SaturatingDouble(int a) {
    return SaturatingAdd(a, a);
}

// A sum or product worked out in 64 bits, brought back into the int range at its nearer end.
inline int SaturatingNarrow(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
