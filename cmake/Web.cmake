# The page: the game with the desktop backend (SDL2 window and input, OpenGL ES 3.0 on WebGL 2,
# Dear ImGui's panels), built with Emscripten against the libraries of scripts/web/setup.sh.
# The output is build-web/page/: timber-isles.js, .wasm, .data (the content and the font,
# preloaded into the page's file system) and index.html.
find_package(SDL2 REQUIRED CONFIG)

set(TIMBER_WEB_IMGUI "${TIMBER_WEB_DEPS}/src/imgui")
set(TIMBER_WEB_IMGUI_SOURCES
    ${TIMBER_WEB_IMGUI}/imgui.cpp ${TIMBER_WEB_IMGUI}/imgui_draw.cpp ${TIMBER_WEB_IMGUI}/imgui_tables.cpp
    ${TIMBER_WEB_IMGUI}/imgui_widgets.cpp ${TIMBER_WEB_IMGUI}/backends/imgui_impl_sdl.cpp
    ${TIMBER_WEB_IMGUI}/backends/imgui_impl_opengl3.cpp)
set_source_files_properties(${TIMBER_WEB_IMGUI_SOURCES} PROPERTIES COMPILE_OPTIONS "-w")

# Debian's libstb holds the image reader and writer compiled; here they are compiled from its headers.
set(TIMBER_WEB_STB_SOURCE "${CMAKE_BINARY_DIR}/generated/StbImplementation.cpp")
file(WRITE "${TIMBER_WEB_STB_SOURCE}.in"
     "#define STB_IMAGE_IMPLEMENTATION\n#include <stb_image.h>\n"
     "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n")
configure_file("${TIMBER_WEB_STB_SOURCE}.in" "${TIMBER_WEB_STB_SOURCE}" COPYONLY)
set_source_files_properties(${TIMBER_WEB_STB_SOURCE} PROPERTIES COMPILE_OPTIONS "-w")

# The desktop backend's sources, and the page's own parts of it (src/desktop/browser).
file(GLOB TIMBER_DESKTOP_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/desktop/*.cpp
     ${PROJECT_SOURCE_DIR}/src/desktop/browser/*.cpp)
add_library(timber_browser STATIC ${TIMBER_DESKTOP_SOURCES} ${TIMBER_WEB_IMGUI_SOURCES} ${TIMBER_WEB_STB_SOURCE})
timber_layer_include_root(timber_browser desktop)
target_include_directories(timber_browser PUBLIC ${TIMBER_WEB_IMGUI} ${TIMBER_WEB_IMGUI}/backends
                                                 "${TIMBER_WEB_PREFIX}/include/stb")
# Dear ImGui would pick OpenGL ES 2 (WebGL 1) under Emscripten; the game draws with ES 3.
target_compile_definitions(timber_browser PUBLIC IMGUI_IMPL_OPENGL_ES3)
timber_uses_layer(timber_browser timber_engine)
target_link_libraries(timber_browser PRIVATE fmt::fmt SDL2::SDL2-static)

set(TIMBER_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(TIMBER_PAGE_DIR "${CMAKE_BINARY_DIR}/page")
file(GLOB TIMBER_PAGE_APP_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/app/browser/*.cpp)
add_executable(timber-isles-page ${PROJECT_SOURCE_DIR}/src/app/main.cpp ${TIMBER_PAGE_APP_SOURCES})
timber_uses_layer(timber-isles-page timber_engine timber_models timber_game timber_app timber_browser)
target_compile_definitions(timber-isles-page PRIVATE TIMBER_HAS_DESKTOP=1 TIMBER_PAGE=1)
set_target_properties(timber-isles-page PROPERTIES
    OUTPUT_NAME timber-isles
    RUNTIME_OUTPUT_DIRECTORY "${TIMBER_PAGE_DIR}"
    TIMBER_BROWSER ON)
target_link_options(timber-isles-page PRIVATE
    -sENVIRONMENT=web
    -sUSE_SDL=0
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sINITIAL_MEMORY=67108864
    -sEXPORTED_RUNTIME_METHODS=callMain,UTF8ToString
    -lidbfs.js
    # What SDL's audio needs of Emscripten's library (web/page-library.js).
    "--js-library=${CMAKE_SOURCE_DIR}/web/page-library.js"
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[timber_page_sdl_helpers]
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
    "SHELL:--preload-file ${TIMBER_WEB_FONT}@${TIMBER_WEB_FONT}")
# The page's scripts that run with the game: its data directory kept in IndexedDB, the page hidden
# and shown, the sound started by the first gesture, fullscreen asked for within a gesture.
set(TIMBER_PAGE_SCRIPTS ${CMAKE_SOURCE_DIR}/web/page-storage.js ${CMAKE_SOURCE_DIR}/web/page-lifecycle.js
                        ${CMAKE_SOURCE_DIR}/web/page-audio.js ${CMAKE_SOURCE_DIR}/web/page-fullscreen.js)
foreach(script ${TIMBER_PAGE_SCRIPTS})
    target_link_options(timber-isles-page PRIVATE "--pre-js=${script}")
endforeach()
# The preloaded files are read at link time: a changed picture or document links again.
file(GLOB_RECURSE TIMBER_WEB_CONTENT CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set(TIMBER_PAGE_FILES ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_SOURCE_DIR}/web/service-worker.js
                      ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest ${CMAKE_SOURCE_DIR}/scripts/web/make-icons.py
                      ${CMAKE_SOURCE_DIR}/scripts/web/pack-page.py)
set_property(TARGET timber-isles-page APPEND PROPERTY LINK_DEPENDS ${TIMBER_WEB_CONTENT} ${TIMBER_PAGE_FILES}
             ${CMAKE_SOURCE_DIR}/web/page-library.js ${TIMBER_PAGE_SCRIPTS})
# Then the icons, the service worker that keeps the page for playing offline, and the compressed
# copies a server sends (Debian's own Python: the icons need its python3-pil).
find_program(TIMBER_PAGE_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
add_custom_command(TARGET timber-isles-page POST_BUILD
    COMMAND ${TIMBER_PAGE_PYTHON} ${CMAKE_SOURCE_DIR}/scripts/web/make-icons.py ${CMAKE_SOURCE_DIR}/content ${TIMBER_PAGE_DIR}
    COMMAND ${TIMBER_PAGE_PYTHON} ${CMAKE_SOURCE_DIR}/scripts/web/pack-page.py ${CMAKE_SOURCE_DIR}/web ${TIMBER_PAGE_DIR})

# The headless game for Node.js runs as a program of its own (build-web/timber-isles.js), as the
# tools that start the game expect: a first line that starts Node.js, and the mode to run it.
target_link_options(timber-isles PRIVATE "--extern-pre-js=${CMAKE_SOURCE_DIR}/web/node-shebang.js")
set_property(TARGET timber-isles APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/node-shebang.js)
add_custom_command(TARGET timber-isles POST_BUILD COMMAND chmod +x $<TARGET_FILE:timber-isles>)
