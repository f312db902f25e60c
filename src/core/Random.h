#pragma once

#include <cstdint>
#include <random>

// The game context's pseudo-random generator. Non-fixed seed by default; a fixed seed makes a
// headless run reproducible.
class Random {
public:
    Random() : _engine(std::random_device{}()) {}
    explicit Random(std::uint64_t seed) : _engine(seed) {}

    void Seed(std::uint64_t seed) { _engine.seed(seed); }
    // A double in [0, 1).
    double NextDouble() { return std::uniform_real_distribution<double>(0.0, 1.0)(_engine); }
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Next(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) {
            return minInclusive;
        }
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(_engine);
    }
    int Next(int maxExclusive) { return Next(0, maxExclusive); }
    std::uint32_t NextUInt32() { return static_cast<std::uint32_t>(_engine()); }

private:
    std::mt19937_64 _engine;
};
