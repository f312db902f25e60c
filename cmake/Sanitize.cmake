# AddressSanitizer and UndefinedBehaviorSanitizer over the whole build (clang only), for the
# sanitize preset (`make test-sanitize`) and the fuzz targets. Any undefined behaviour stops the
# program at once, so a test that meets it fails instead of printing a warning nobody reads.
option(TIMBER_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer (clang)" OFF)
option(TIMBER_FUZZ "Build the libFuzzer targets under fuzz/ (clang; implies TIMBER_SANITIZE)" OFF)

if(TIMBER_SANITIZE OR TIMBER_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "TIMBER_SANITIZE and TIMBER_FUZZ need clang: configure with -DCMAKE_CXX_COMPILER=clang++")
    endif()
    set(TIMBER_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined
        -fno-omit-frame-pointer)
    add_compile_options(${TIMBER_SANITIZER_FLAGS})
    add_link_options(${TIMBER_SANITIZER_FLAGS})
    if(TIMBER_FUZZ)
        # Coverage feedback for libFuzzer in every game object; only the fuzz targets link its main.
        add_compile_options(-fsanitize=fuzzer-no-link)
    endif()
endif()

if(TIMBER_SANITIZE)
    # SDL unloads Mesa's GL driver before LeakSanitizer looks, and the driver's never-freed state
    # then shows as leaks from no module that tests/lsan.supp could name. Preloaded, the driver
    # stays until the end and its state stays reachable. Every test that opens a window takes this.
    find_file(TIMBER_GL_DRIVER swrast_dri.so PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/dri NO_DEFAULT_PATH)
    if(TIMBER_GL_DRIVER)
        set(TIMBER_DESKTOP_TEST_ENVIRONMENT "LD_PRELOAD=${TIMBER_GL_DRIVER}")
    endif()
endif()
