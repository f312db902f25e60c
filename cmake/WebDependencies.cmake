# The browser build's libraries: read through CMAKE_PROJECT_TOP_LEVEL_INCLUDES by
# scripts/web/build.sh, right after project(). scripts/web/setup.sh builds pugixml, GoogleTest,
# Google Benchmark and SDL2 from Debian's sources with Emscripten into TIMBER_WEB_DEPS; fmt and
# CLI11 serve as headers alone. The find_package calls of the build stay as they are: a
# dependency provider answers them from that folder.
if(NOT EMSCRIPTEN)
    message(FATAL_ERROR "cmake/WebDependencies.cmake is for the Emscripten build (scripts/web/build.sh)")
endif()

set(TIMBER_WEB_DEPS "${CMAKE_SOURCE_DIR}/build-web/deps" CACHE PATH "Libraries built for the browser")
set(TIMBER_WEB_PREFIX "${TIMBER_WEB_DEPS}/prefix")
if(NOT EXISTS "${TIMBER_WEB_PREFIX}/lib/libpugixml.a")
    message(FATAL_ERROR "No browser libraries in ${TIMBER_WEB_DEPS}: run scripts/web/setup.sh first")
endif()
# Ahead of the sysroot, which holds stand-ins that would pull Emscripten's downloading SDL2 port.
list(PREPEND CMAKE_FIND_ROOT_PATH "${TIMBER_WEB_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${TIMBER_WEB_PREFIX}/lib/pkgconfig")

function(timber_web_header_library target)
    add_library(${target} INTERFACE IMPORTED GLOBAL)
    target_include_directories(${target} INTERFACE "${TIMBER_WEB_PREFIX}/include")
    target_compile_definitions(${target} INTERFACE ${ARGN})
endfunction()

macro(timber_web_find_package method name)
    if("${name}" STREQUAL "fmt")
        if(NOT TARGET fmt::fmt)
            timber_web_header_library(fmt::fmt FMT_HEADER_ONLY=1)
        endif()
        set(fmt_FOUND TRUE)
    elseif("${name}" STREQUAL "CLI11")
        if(NOT TARGET CLI11::CLI11)
            timber_web_header_library(CLI11::CLI11)
        endif()
        set(CLI11_FOUND TRUE)
    else()
        find_package(${name} ${ARGN} BYPASS_PROVIDER)
    endif()
endmacro()
cmake_language(SET_DEPENDENCY_PROVIDER timber_web_find_package SUPPORTED_METHODS FIND_PACKAGE)

# Flags for every source of the build, kept in a list the layering probes compile with as well.
# The game throws and catches its own errors; Emscripten leaves exception support out unless asked.
# Our routines use the coroutine types of <experimental/coroutine> there, which clang 14 accepts
# with a notice that a later clang will not. And Emscripten puts its own SDL 1.2 headers on every
# include path unless told not to: <SDL.h> would then be found in layers that must not see SDL.
set(TIMBER_TOOLCHAIN_COMPILE_FLAGS -fexceptions -Wno-deprecated-experimental-coroutine -sUSE_SDL=0)
add_compile_options(${TIMBER_TOOLCHAIN_COMPILE_FLAGS})
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)

# Programs run under Node.js (the tests, the benchmarks and the headless game) see the real file
# system and the environment they were started in, so content, data directories and test
# fixtures are where they are on the desktop. The page opts out with the TIMBER_BROWSER target
# property.
set(TIMBER_NODE_LINK_OPTIONS -sNODERAWFS=1 -sEXIT_RUNTIME=1 "--pre-js=${CMAKE_SOURCE_DIR}/web/node-environment.js")
add_link_options("$<$<NOT:$<BOOL:$<TARGET_PROPERTY:TIMBER_BROWSER>>>:${TIMBER_NODE_LINK_OPTIONS}>")
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_SOURCE_DIR}/scripts/web/run-node.sh")
