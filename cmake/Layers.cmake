# Each layer is a library of its own, and a layer sees only the headers of what it links: an include
# that reaches the wrong way (the engine into the game, the game into the window or the command
# line) does not compile.
#
# The engine, the desktop backend and the command line keep their folder name in their includes
# ("engine/scene/World.h"), so each gets an include root that holds that one folder and nothing
# beside it: a folder in the build tree with a link to the sources. The game's subsystems are
# included by their own names ("gameplay/OpenBuildingCommand.h"); the models' root and the game's
# each hold links to their own subsystem folders only, so the models cannot see the rules above them.
#
# A root is its layer's own (PRIVATE): linking a layer that links another does not hand over the
# other's root. A target that includes a layer's headers says so with timber_uses_layer. The
# system's headers under /usr/include are in every compiler's path whatever the roots say: the
# include_fence check refuses those per layer.

set(TIMBER_LAYER_ROOTS ${CMAKE_BINARY_DIR}/layer-roots)

# timber_layer_include_root(LAYER NAME [FOLDER...]): gives the library LAYER the include root
# ${TIMBER_LAYER_ROOTS}/NAME, which holds a link to each FOLDER (a path under src/; NAME alone if
# none) and nothing else.
function(timber_layer_include_root layer name)
    set(folders ${ARGN})
    if(NOT folders)
        set(folders ${name})
    endif()
    set(root ${TIMBER_LAYER_ROOTS}/${name})
    file(MAKE_DIRECTORY ${root})
    foreach(folder ${folders})
        get_filename_component(leaf ${folder} NAME)
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${root}/${leaf} SYMBOLIC)
    endforeach()
    target_include_directories(${layer} PRIVATE ${root})
    set_target_properties(${layer} PROPERTIES TIMBER_LAYER_ROOT ${root})
endfunction()

# timber_uses_layer(TARGET LAYER...): TARGET links each LAYER and sees its headers. Name every layer
# whose headers the target's sources include, also one that a linked layer already brings along.
function(timber_uses_layer target)
    foreach(layer ${ARGN})
        target_link_libraries(${target} PRIVATE ${layer})
        target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:${layer},TIMBER_LAYER_ROOT>)
    endforeach()
endfunction()
