# Nearly every file includes the same standard headers through the engine's scene headers, and
# every test the same GoogleTest headers; parsing them once per target instead of once per file
# is most of what a clean build can save. Only headers that never change with our code go in, so
# touching one of ours still rebuilds only the files that include it.
#
# Off (-DTIMBER_PCH=OFF, as the sanitizer preset builds) each file stands on its own includes,
# which keeps them honest.
# The browser build leaves it off: its compiler and cache have not been tried with it.
if(EMSCRIPTEN)
    set(_pchDefault OFF)
else()
    set(_pchDefault ON)
endif()
option(TIMBER_PCH "Precompile the standard and test headers that most files include" ${_pchDefault})

set(TIMBER_PCH_STANDARD_HEADERS
    <algorithm> <array> <coroutine> <cstdint> <filesystem> <functional> <map> <memory> <optional>
    <random> <set> <string> <string_view> <unordered_map> <utility> <variant> <vector>)
# fmt is in many of the game's and the command line's files and in few of the engine's.
set(TIMBER_PCH_FMT_HEADERS <fmt/format.h>)
set(TIMBER_PCH_TEST_HEADERS <gtest/gtest.h> <gmock/gmock.h>)

# g++ passes over a precompiled header built with other definitions and parses the headers
# instead: correct, but the saving is gone without a word. Stop the build instead.
if(TIMBER_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Werror=invalid-pch)
endif()

# ccache caches files built with a precompiled header only when it may ignore what it cannot see
# through one (macros defined inside it, time macros).
if(TIMBER_PCH AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
    set(CMAKE_CXX_COMPILER_LAUNCHER
        ${CMAKE_COMMAND} -E env "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
        ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

# timber_precompile_headers(TARGET [FMT|REUSE_FROM OTHER]): the standard headers, with FMT also
# fmt's; REUSE_FROM takes another target's, which must build with the same definitions.
function(timber_precompile_headers target)
    if(NOT TIMBER_PCH)
        return()
    endif()
    if(ARGV1 STREQUAL "REUSE_FROM")
        target_precompile_headers(${target} REUSE_FROM ${ARGV2})
        return()
    endif()
    set(headers ${TIMBER_PCH_STANDARD_HEADERS})
    if(ARGV1 STREQUAL "FMT")
        list(APPEND headers ${TIMBER_PCH_FMT_HEADERS})
    endif()
    target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# The test programs share two precompiled headers, each built by the first program that needs it:
# the engine's tests build without fmt, the game's and the command line's with its definitions.
function(timber_precompile_test_headers target layer)
    if(NOT TIMBER_PCH)
        return()
    endif()
    if(layer STREQUAL "timber_engine")
        set(flavour ENGINE)
    else()
        set(flavour GAME)
    endif()
    get_property(first GLOBAL PROPERTY TIMBER_PCH_FIRST_TEST_${flavour})
    if(first)
        target_precompile_headers(${target} REUSE_FROM ${first})
        return()
    endif()
    set_property(GLOBAL PROPERTY TIMBER_PCH_FIRST_TEST_${flavour} ${target})
    set(headers ${TIMBER_PCH_STANDARD_HEADERS} ${TIMBER_PCH_TEST_HEADERS})
    if(flavour STREQUAL "GAME")
        list(APPEND headers ${TIMBER_PCH_FMT_HEADERS})
    endif()
    target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
