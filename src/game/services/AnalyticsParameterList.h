#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string_view>
#include <utility>

#include "core/EnumNames.h"

// An event's parameters: names and text values in the order they were added, held in the list
// itself, so that reporting an event in the middle of a frame allocates nothing. A parameter that
// does not fit (no event comes near the capacity) is cut to what fits.
class AnalyticsParameterList {
public:
    using Parameter = std::pair<std::string_view, std::string_view>;
    static constexpr std::size_t MaxParameters = 8;
    static constexpr std::size_t TextCapacity = 512;

    AnalyticsParameterList() = default;
    AnalyticsParameterList(std::initializer_list<Parameter> parameters);
    AnalyticsParameterList(const AnalyticsParameterList& other) { *this = other; }
    AnalyticsParameterList& operator=(const AnalyticsParameterList& other);

    void Add(std::string_view name, std::string_view value);
    void AddNumber(std::string_view name, long long value);
    // The shortest text that reads back as the same float ("12.5", "190", "0.02").
    void AddDecimal(std::string_view name, float value);
    // The member's name, or the number when the value names no member.
    template <typename E> void AddEnum(std::string_view name, E value) {
        const std::string_view member = EnumName(value);
        if (member.empty()) {
            AddNumber(name, static_cast<long long>(value));
        } else {
            Add(name, member);
        }
    }

    std::size_t size() const { return _count; }
    const Parameter& operator[](std::size_t i) const { return _items[i]; }
    const Parameter* begin() const { return _items.data(); }
    const Parameter* end() const { return _items.data() + _count; }
    std::span<const Parameter> Items() const { return {_items.data(), _count}; }

private:
    // Copies the text into the list's own storage.
    std::string_view Keep(std::string_view text);

    std::array<Parameter, MaxParameters> _items{};
    std::size_t _count = 0;
    std::array<char, TextCapacity> _text{};
    std::size_t _used = 0;
};
