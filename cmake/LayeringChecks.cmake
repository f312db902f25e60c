# Proves that the layers hold. Each probe is a one-line source, `#include HEADER`, compiled with
# exactly the include paths and definitions a target's own sources get (and the flags a cross
# build gives every source, TIMBER_TOOLCHAIN_COMPILE_FLAGS). An include the wrong way
# must stop with the compiler's "not found" for that header; an include the layer may make must
# compile, so a failing probe fails for its include and not for its command line.

set(_probeDir ${CMAKE_BINARY_DIR}/layering-probes)

# timber_layering_probe(NAME TARGET HEADER REFUSED|ALLOWED): HEADER as written in the include,
# with its quotes or angle brackets.
function(timber_layering_probe name target header expectation)
    if(NOT TARGET ${target})
        return()
    endif()
    set(source ${_probeDir}/${name}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "#include ${header}\n" @ONLY)
    set(includes "$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>")
    set(definitions "$<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>")
    add_test(NAME layering_${name}
        COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only ${TIMBER_TOOLCHAIN_COMPILE_FLAGS}
                "$<$<BOOL:${includes}>:-I$<JOIN:${includes},;-I>>"
                "$<$<BOOL:${definitions}>:-D$<JOIN:${definitions},;-D>>"
                ${source}
        COMMAND_EXPAND_LISTS)
    if(expectation STREQUAL "REFUSED")
        string(REGEX REPLACE "^[\"<](.*)[\">]$" "\\1" path "${header}")
        string(REGEX REPLACE "([.+])" "\\\\\\1" path "${path}")
        # g++ says "X: No such file or directory", clang "'X' file not found".
        set_tests_properties(layering_${name} PROPERTIES
            PASS_REGULAR_EXPRESSION "${path}: No such file or directory|'${path}' file not found")
    endif()
endfunction()

timber_layering_probe(engine_sees_itself timber_engine "\"engine/scene/World.h\"" ALLOWED)
timber_layering_probe(engine_refuses_the_game timber_engine "\"loop/GameContext.h\"" REFUSED)
timber_layering_probe(engine_refuses_the_desktop timber_engine "\"desktop/DesktopApp.h\"" REFUSED)
timber_layering_probe(engine_refuses_the_app timber_engine "\"app/AppOptions.h\"" REFUSED)
timber_layering_probe(engine_refuses_sdl timber_engine "<SDL.h>" REFUSED)
timber_layering_probe(engine_tests_refuse_the_game engine_tests "\"gameplay/OpenBuildingCommand.h\"" REFUSED)

timber_layering_probe(game_sees_itself_and_the_engine timber_game "\"loop/GameContext.h\"" ALLOWED)
timber_layering_probe(game_refuses_the_desktop timber_game "\"desktop/DesktopApp.h\"" REFUSED)
timber_layering_probe(game_refuses_sdl timber_game "<SDL.h>" REFUSED)
timber_layering_probe(game_refuses_imgui timber_game "<imgui.h>" REFUSED)
timber_layering_probe(game_refuses_the_app timber_game "\"app/AppOptions.h\"" REFUSED)

timber_layering_probe(desktop_sees_itself timber_desktop "\"desktop/DesktopApp.h\"" ALLOWED)
timber_layering_probe(desktop_sees_sdl timber_desktop "<SDL.h>" ALLOWED)
timber_layering_probe(desktop_refuses_the_game timber_desktop "\"loop/GameContext.h\"" REFUSED)

# The models (core, records, world, models) lie below every rule: the save's data cannot reach the
# code that plays, stores or shows it.
timber_layering_probe(models_see_themselves_and_the_engine timber_models "\"models/GamePlayerModel.h\"" ALLOWED)
timber_layering_probe(models_refuse_persistence timber_models "\"persistence/GameProgressContainer.h\"" REFUSED)
timber_layering_probe(models_refuse_gameplay timber_models "\"gameplay/OpenBuildingCommand.h\"" REFUSED)
timber_layering_probe(models_refuse_the_loop timber_models "\"loop/GameContext.h\"" REFUSED)
timber_layering_probe(engine_refuses_the_models timber_engine "\"models/GamePlayerModel.h\"" REFUSED)
timber_layering_probe(game_sees_the_models timber_game "\"models/GamePlayerModel.h\"" ALLOWED)

# A layer's include root is its own: the executable links the models through the game and the
# command line, but does not name them, so it cannot include them.
timber_layering_probe(executable_refuses_a_layer_it_does_not_name timber-isles "\"models/GamePlayerModel.h\"" REFUSED)
