#pragma once

#include <algorithm>
#include <span>
#include <string_view>
#include <utility>

#include <fmt/format.h>

// A text a panel shows, written into `buffer` on the caller's stack instead of a new string: the
// panels fill their texts as the game goes and allocate nothing for it. Cut short where it would
// not fit.
template <typename... Args>
std::string_view FormatInto(std::span<char> buffer, fmt::format_string<Args...> format, Args&&... args) {
    const auto written = fmt::format_to_n(buffer.data(), buffer.size(), format, std::forward<Args>(args)...);
    return {buffer.data(), std::min(written.size, buffer.size())};
}
