#pragma once

#include <bit>
#include <type_traits>

namespace engine {

// std::bit_cast, also with a standard library that lacks it (the browser build's libc++); the
// compiler's builtin does the same there.
template <class To, class From> constexpr To BitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From));
    static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    return __builtin_bit_cast(To, from);
#endif
}

} // namespace engine
