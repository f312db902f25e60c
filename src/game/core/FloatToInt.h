#pragma once

#include <cmath>
#include <limits>

// Truncates toward zero as a cast does, but gives a defined answer for what a damaged save can
// hold: NaN becomes 0 and values past the int range stop at its ends.
inline int TruncateToInt(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 2147483520.0f) { // the largest float below 2^31
        return std::numeric_limits<int>::max();
    }
    if (value <= -2147483648.0f) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}
