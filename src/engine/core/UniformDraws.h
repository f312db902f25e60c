#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

// Uniform draws from a random engine, written out. The engines are the same in every standard
// library, but the distributions are not: libc++ (the browser build) turns the same engine
// output into other numbers than libstdc++. These follow libstdc++ 12 step by step, so a seed
// plays the same game on the desktop, where the games were first played, and in the browser.
namespace engine {

// A double in [0, 1), as std::uniform_real_distribution<double>(0, 1) draws it: enough engine
// outputs for 53 bits, summed as digits of base (max - min + 1).
template <class Engine> double UniformUnitDouble(Engine& engine) {
    using Result = typename Engine::result_type;
    static_assert(std::numeric_limits<Result>::digits <= 64);
    // The engine's base; for a full 64-bit engine it is 2^64, which does not fit its type.
    const Result span = Engine::max() - Engine::min();
    const bool fullWidth = span == std::numeric_limits<std::uint64_t>::max();
    const double base = fullWidth ? 18446744073709551616.0 : static_cast<double>(span) + 1.0;
    // The whole bits one output gives: floor(log2(base)).
    int bitsPerDraw = 64;
    if (!fullWidth) {
        bitsPerDraw = 0;
        for (std::uint64_t b = static_cast<std::uint64_t>(span) + 1; b > 1; b >>= 1) {
            ++bitsPerDraw;
        }
    }
    const int draws = std::max(1, (53 + bitsPerDraw - 1) / bitsPerDraw);
    double sum = 0.0;
    double scale = 1.0;
    std::uint64_t exactScale = 1; // the scale before rounding: libstdc++ multiplies in long double
    for (int i = 0; i < draws; ++i) {
        sum += static_cast<double>(engine() - Engine::min()) * scale;
        if (fullWidth) {
            scale *= base;
        } else {
            exactScale *= static_cast<std::uint64_t>(span) + 1;
            scale = static_cast<double>(exactScale);
        }
    }
    double unit = sum / scale;
    return unit >= 1.0 ? std::nextafter(1.0, 0.0) : unit;
}

// An int in [low, high], as std::uniform_int_distribution<int>(low, high) draws it from a full
// 64-bit engine: the 128-bit product of an output and the range, rejecting the few low products
// that would favour some values.
template <class Engine> int UniformInt(Engine& engine, int low, int high) {
    static_assert(Engine::min() == 0 && Engine::max() == std::numeric_limits<std::uint64_t>::max(),
                  "written for a full 64-bit engine such as std::mt19937_64");
    const std::uint64_t range = static_cast<std::uint64_t>(static_cast<std::int64_t>(high)) -
                                static_cast<std::uint64_t>(static_cast<std::int64_t>(low)) + 1;
    unsigned __int128 product = static_cast<unsigned __int128>(engine()) * range;
    auto lowBits = static_cast<std::uint64_t>(product);
    if (lowBits < range) {
        const std::uint64_t threshold = (0 - range) % range;
        while (lowBits < threshold) {
            product = static_cast<unsigned __int128>(engine()) * range;
            lowBits = static_cast<std::uint64_t>(product);
        }
    }
    const auto offset = static_cast<std::uint64_t>(product >> 64);
    return static_cast<int>(static_cast<std::uint64_t>(static_cast<std::int64_t>(low)) + offset);
}

} // namespace engine
