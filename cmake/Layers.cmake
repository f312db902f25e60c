# Each layer is a library of its own, and a layer sees only the headers of what it links: an include
# that reaches the wrong way (the engine into the game, the game into the window or the command
# line) does not compile.
#
# The engine, the desktop backend and the command line keep their folder name in their includes
# ("engine/scene/World.h"), so each gets an include root that holds that one folder and nothing
# beside it: a folder in the build tree with a link to the sources. The game's subsystems are
# included by their own names ("gameplay/OpenBuildingCommand.h"), and src/game is that root as it
# stands.

set(TIMBER_LAYER_ROOTS ${CMAKE_BINARY_DIR}/layer-roots)

# Gives `target` the include root ${TIMBER_LAYER_ROOTS}/<folder>, which holds only src/<folder>.
function(timber_layer_include_root target folder)
    set(root ${TIMBER_LAYER_ROOTS}/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
    target_include_directories(${target} PUBLIC ${root})
endfunction()
