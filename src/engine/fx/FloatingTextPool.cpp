/*
 * Keeps the live texts packed at the front of a fixed array, with a count marking where they end.
 * Showing a text rewrites a young one of the same key, else takes the next free slot, else
 * overwrites the oldest. Advancing ages and lifts them, closing the gaps that expired ones leave.
 */
#include "engine/fx/FloatingTextPool.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float PopLength = 0.15f;
constexpr float PopScale = 1.5f;
constexpr float FadeFrom = 0.6f;

} // namespace

float FloatingText::Scale() const {
    if (age >= PopLength) {
        return 1.0f;
    }
    // With pop 1 a text starts at 1.5 and is at 1.25 after 0.075 s; with pop 0.25 it starts at
    // 1.125.
    const float from = 1.0f + (PopScale - 1.0f) * pop;
    return from + (1.0f - from) * (age / PopLength);
}

float FloatingText::Opacity() const {
    const float t = Progress();
    return t <= FadeFrom ? 1.0f : std::clamp(1.0f - (t - FadeFrom) / (1.0f - FadeFrom), 0.0f, 1.0f);
}

FloatingText* FloatingTextPool::FindYoung(int key, float mergeAge) {
    if (key == 0) {
        return nullptr;
    }
    for (std::size_t i = 0; i < _count; ++i) {
        if (_texts[i].key == key && _texts[i].age < mergeAge) {
            return &_texts[i];
        }
    }
    return nullptr;
}

FloatingText& FloatingTextPool::Claim() {
    if (_count < Capacity) {
        return _texts[_count++];
    }
    // Reached only with the pool full, so the whole array is live and can be searched.
    return *std::max_element(_texts.begin(), _texts.end(),
                             [](const FloatingText& a, const FloatingText& b) { return a.age < b.age; });
}

FloatingText& FloatingTextPool::Show(int key, std::string_view text, Vec3 at, Color color, const char* icon,
                                     float mergeAge) {
    FloatingText* merged = FindYoung(key, mergeAge);
    FloatingText& slot = merged ? *merged : Claim();
    const std::size_t length = std::min(text.size(), FloatingText::MaxLength);
    std::copy_n(text.data(), length, slot.text);
    slot.text[length] = '\0';
    // A merged text stays where it has risen to, while its age starts over.
    if (!merged) {
        slot.position = at;
    }
    slot.age = 0.0f;
    slot.life = Life;
    slot.color = color;
    slot.icon = icon;
    slot.key = key;
    slot.pop = PopAmount;
    return slot;
}

void FloatingTextPool::Advance(float deltaTime) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _count; ++i) {
        FloatingText t = _texts[i];
        t.age += deltaTime;
        if (t.age >= t.life) {
            continue;
        }
        t.position.y += RiseSpeed * deltaTime;
        _texts[kept++] = t;
    }
    _count = kept;
}

} // namespace engine
