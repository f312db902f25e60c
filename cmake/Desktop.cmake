# The desktop backend: SDL2 window and input, OpenGL rendering through libepoxy, Dear ImGui for
# the panels (its SDL2 and OpenGL3 backends ship as sources with libimgui-dev and are compiled
# here), stb_image_write for screenshots.
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)

set(IMGUI_BACKENDS_DIR /usr/share/doc/libimgui-dev/examples/backends)
set(IMGUI_BACKEND_SOURCES ${IMGUI_BACKENDS_DIR}/imgui_impl_sdl.cpp ${IMGUI_BACKENDS_DIR}/imgui_impl_opengl3.cpp)
set_source_files_properties(${IMGUI_BACKEND_SOURCES} PROPERTIES COMPILE_OPTIONS "-w")

add_library(timber_desktop STATIC ${TIMBER_SDL_SOURCES} ${IMGUI_BACKEND_SOURCES})
target_include_directories(timber_desktop PRIVATE /usr/include/imgui/backends)
target_link_libraries(timber_desktop PUBLIC timber_game PkgConfig::SDL2 PkgConfig::EPOXY PkgConfig::IMGUI PkgConfig::STB)

target_link_libraries(timber-isles PRIVATE timber_desktop)
target_compile_definitions(timber-isles PRIVATE TIMBER_HAS_DESKTOP=1)

# A rendered test needs a display: Xvfb gives one with Mesa's software OpenGL.
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
    add_test(NAME desktop_renders_a_frame
        COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" $<TARGET_FILE:timber-isles> play
                --data-dir ${CMAKE_BINARY_DIR}/desktop-test-data --frames 45
                --screenshot ${CMAKE_BINARY_DIR}/desktop-test.png)
    set_tests_properties(desktop_renders_a_frame PROPERTIES TIMEOUT 120)
    # The frame benchmark measures the game's frames, not the loading screen's.
    add_test(NAME desktop_frame_benchmark_reports_game_frames
        COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" $<TARGET_FILE:timber-isles> play
                --data-dir ${CMAKE_BINARY_DIR}/desktop-benchmark-data --frames 120 --benchmark)
    set_tests_properties(desktop_frame_benchmark_reports_game_frames PROPERTIES TIMEOUT 120
        PASS_REGULAR_EXPRESSION "Rendered frames: [1-9][0-9]* of the game drawn, median [0-9.]+ ms a frame")
endif()
