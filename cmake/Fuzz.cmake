# The libFuzzer targets (fuzz/), built only when asked for: `make fuzz` configures the fuzz preset,
# in build-fuzz/, with -DTIMBER_FUZZ=ON (see cmake/Sanitize.cmake for the instrumentation).
if(TIMBER_FUZZ)
    add_subdirectory(fuzz)
endif()
