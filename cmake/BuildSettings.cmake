# Settings that a release build sets on the command line (-D...): the SDK keys and the cheats.
# The defaults are placeholders of the right form, so a developer build configures as it is.

set(TIMBER_ADS_APP_KEY "000000000000000000000000000000000000000000000000"
    CACHE STRING "Ad network application key: 48 lowercase hexadecimal digits")
if(NOT TIMBER_ADS_APP_KEY MATCHES "^[0-9a-f]+$")
    message(FATAL_ERROR "TIMBER_ADS_APP_KEY must be 48 lowercase hexadecimal digits")
endif()
string(LENGTH "${TIMBER_ADS_APP_KEY}" _adsKeyLength)
if(NOT _adsKeyLength EQUAL 48)
    message(FATAL_ERROR "TIMBER_ADS_APP_KEY must be 48 lowercase hexadecimal digits, got ${_adsKeyLength} characters")
endif()

set(TIMBER_ANALYTICS_API_KEY "AAAAAAAAAAAAAAAAAAAA"
    CACHE STRING "Analytics API key: 20 uppercase letters and digits")
if(NOT TIMBER_ANALYTICS_API_KEY MATCHES "^[0-9A-Z]+$")
    message(FATAL_ERROR "TIMBER_ANALYTICS_API_KEY must be 20 uppercase letters and digits")
endif()
string(LENGTH "${TIMBER_ANALYTICS_API_KEY}" _analyticsKeyLength)
if(NOT _analyticsKeyLength EQUAL 20)
    message(FATAL_ERROR "TIMBER_ANALYTICS_API_KEY must be 20 uppercase letters and digits, got ${_analyticsKeyLength} characters")
endif()

# Developer cheats (the cheats panel): on in debug builds, off in release builds unless asked for.
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    set(_cheatsDefault ON)
else()
    set(_cheatsDefault OFF)
endif()
option(TIMBER_CHEATS "Build the developer cheats panel" ${_cheatsDefault})

# A checkout builds the tests and the benchmarks; building from a source archive (a package build)
# needs neither GoogleTest nor Google Benchmark.
if(EXISTS ${CMAKE_SOURCE_DIR}/.git)
    set(_checkoutDefault ON)
else()
    set(_checkoutDefault OFF)
endif()
option(TIMBER_BUILD_TESTS "Build the GoogleTest programs and register them with CTest" ${_checkoutDefault})
option(TIMBER_BUILD_BENCHMARKS "Build the Google Benchmark programs under bench/" ${_checkoutDefault})

# The window; off builds the game headless only (`play` then runs without a window).
option(TIMBER_DESKTOP "Build the desktop backend (SDL2, OpenGL, Dear ImGui)" ON)
