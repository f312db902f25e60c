#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// Member names of the stored enumerations, for analytics parameters, save dumps and tooling.
// Each enumeration specialises EnumNames with its table:
//
//     template <> struct EnumNames<BuildingKind> {
//         static constexpr std::array<std::pair<BuildingKind, std::string_view>, 2> Entries{{...}};
//     };
template <typename E> struct EnumNames;

// The member's name, or an empty view when the value names no member.
template <typename E> constexpr std::string_view EnumName(E value) {
    for (const auto& [member, name] : EnumNames<E>::Entries) {
        if (member == value) {
            return name;
        }
    }
    return {};
}

// The member's name, or the number when the value names no member.
template <typename E> std::string EnumToString(E value) {
    std::string_view name = EnumName(value);
    return name.empty() ? std::to_string(static_cast<long long>(value)) : std::string(name);
}

template <typename E> constexpr std::optional<E> EnumParse(std::string_view text) {
    for (const auto& [member, name] : EnumNames<E>::Entries) {
        if (name == text) {
            return member;
        }
    }
    return std::nullopt;
}
