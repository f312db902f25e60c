#pragma once

#include <cstdint>
#include <random>

#include "engine/core/UniformDraws.h"

// The game context's pseudo-random generator. Non-fixed seed by default; a fixed seed makes a
// headless run reproducible, with any standard library.
class Random {
public:
    Random() : _engine(std::random_device{}()) {}
    explicit Random(std::uint64_t seed) : _engine(seed) {}

    void Seed(std::uint64_t seed) { _engine.seed(seed); }
    // A double in [0, 1).
    double NextDouble() { return engine::UniformUnitDouble(_engine); }
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Next(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) {
            return minInclusive;
        }
        return engine::UniformInt(_engine, minInclusive, maxExclusive - 1);
    }
    int Next(int maxExclusive) { return Next(0, maxExclusive); }
    std::uint32_t NextUInt32() { return static_cast<std::uint32_t>(_engine()); }

private:
    std::mt19937_64 _engine;
};
