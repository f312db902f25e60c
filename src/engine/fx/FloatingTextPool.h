#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "engine/math/Vector.h"
#include "engine/render/Color.h"

namespace engine {

// A short text that rises from a point of the world and fades, with an optional picture before it
// ("+3" beside a log).
struct FloatingText {
    static constexpr std::size_t MaxLength = 23;

    char text[MaxLength + 1] = {};
    Vec3 position{};
    float age = 0.0f;
    float life = 1.0f;
    Color color = Color::White();
    // A picture of the content folder, or nullptr; the texts of callers live as long as the program.
    const char* icon = nullptr;
    int key = 0;
    // How much of the pop plays: less with reduced motion.
    float pop = 1.0f;

    float Progress() const { return life > 0.0f ? age / life : 1.0f; }
    // Pops larger when it appears (or grows), then settles.
    float Scale() const;
    // Fully there for most of its life, then fading out.
    float Opacity() const;
};

// A fixed number of floating texts, reused: showing one never allocates, and when all are in use
// the oldest gives way.
class FloatingTextPool {
public:
    static constexpr std::size_t Capacity = 32;
    static constexpr float RiseSpeed = 1.2f;
    static constexpr float Life = 1.1f;
    // The share of the pop a text shown from now on plays.
    float PopAmount = 1.0f;

    // Shows `text` rising from `at`. A text of the same non-zero `key` younger than `mergeAge` is
    // rewritten in place instead, so a quick run of gains reads as one growing sum.
    FloatingText& Show(int key, std::string_view text, Vec3 at, Color color, const char* icon,
                       float mergeAge = 0.0f);
    void Advance(float deltaTime);
    void Clear() { _count = 0; }

    std::span<const FloatingText> Live() const { return {_texts.data(), _count}; }

private:
    FloatingText* FindYoung(int key, float mergeAge);
    FloatingText& Claim();

    std::array<FloatingText, Capacity> _texts{};
    std::size_t _count = 0;
};

} // namespace engine
