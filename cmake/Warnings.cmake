# The warnings our own code builds clean under, with g++ and clang++ alike. Sources from elsewhere
# that the build compiles (Dear ImGui's backends, stb) switch warnings off for themselves with -w,
# and the libraries' headers come in as system headers, so these speak only of our code.
#
# -Wconversion keeps a narrowing from happening unseen: where one is meant, a cast says so (clang's
# also covers signed-to-unsigned and int-to-float); -Wshadow keeps a local from hiding a member.
set(TIMBER_WARNING_FLAGS -Wall -Wextra -Wshadow -Wconversion)
# clang's -Woverloaded-virtual catches a method that hides a virtual of its base by accident. g++'s
# also reports every panel's OnVisible for its own arguments beside the base's for any arguments,
# which is the panels' design, so it is clang's alone.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    list(APPEND TIMBER_WARNING_FLAGS -Woverloaded-virtual)
endif()

# CI builds with warnings as errors, so a new one stops it; a developer build only reports them.
option(TIMBER_WERROR "Treat warnings as errors (CI)" OFF)
if(TIMBER_WERROR)
    list(APPEND TIMBER_WARNING_FLAGS -Werror)
endif()

add_compile_options(${TIMBER_WARNING_FLAGS})
