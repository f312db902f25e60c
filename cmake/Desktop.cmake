# The desktop backend: SDL2 window and input, OpenGL rendering through libepoxy, Dear ImGui for
# the panels (its SDL2 and OpenGL3 backends ship as sources with libimgui-dev and are compiled
# here), stb_image_write for screenshots. Configure with -DTIMBER_DESKTOP=OFF for a headless build.
set(_desktopHint "run scripts/install-deps.sh (or `make deps`), or configure with -DTIMBER_DESKTOP=OFF for a headless build")
pkg_check_modules(SDL2 IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY IMPORTED_TARGET epoxy)
# Global: the panel tests measure texts with the game's font through it.
pkg_check_modules(IMGUI IMPORTED_TARGET GLOBAL imgui)
# Global: the rendered-frame test reads its pictures back with stb as well.
pkg_check_modules(STB IMPORTED_TARGET GLOBAL stb)
foreach(_module SDL2 EPOXY IMGUI STB)
    if(NOT ${_module}_FOUND)
        string(TOLOWER ${_module} _name)
        message(FATAL_ERROR "The desktop backend needs pkg-config's ${_name}, which is not installed: ${_desktopHint}")
    endif()
endforeach()

set(IMGUI_BACKENDS_DIR /usr/share/doc/libimgui-dev/examples/backends
    CACHE PATH "Folder with Dear ImGui's SDL2 and OpenGL3 backend sources")
set(IMGUI_BACKEND_SOURCES ${IMGUI_BACKENDS_DIR}/imgui_impl_sdl.cpp ${IMGUI_BACKENDS_DIR}/imgui_impl_opengl3.cpp)
foreach(_source ${IMGUI_BACKEND_SOURCES})
    if(NOT EXISTS ${_source})
        message(FATAL_ERROR "Dear ImGui's backend source ${_source} is missing. Debian's libimgui-dev installs "
                            "it under its documentation folder, which a system set up without documentation "
                            "(dpkg path-exclude of /usr/share/doc) lacks: reinstall libimgui-dev with that "
                            "folder kept, point -DIMGUI_BACKENDS_DIR at a copy, or ${_desktopHint}")
    endif()
endforeach()
# Debian's sources, not ours: no warnings, and no sanitizer (its GL loader indexes one past its
# table, which the sanitizer build would stop at).
set_source_files_properties(${IMGUI_BACKEND_SOURCES} PROPERTIES COMPILE_OPTIONS "-w;-fno-sanitize=all")

file(GLOB TIMBER_DESKTOP_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/desktop/*.cpp)
add_library(timber_desktop STATIC ${TIMBER_DESKTOP_SOURCES} ${IMGUI_BACKEND_SOURCES})
timber_layer_include_root(timber_desktop desktop)
target_include_directories(timber_desktop PRIVATE /usr/include/imgui/backends)
timber_uses_layer(timber_desktop timber_engine)
target_link_libraries(timber_desktop
    PRIVATE fmt::fmt PkgConfig::SDL2 PkgConfig::EPOXY PkgConfig::IMGUI PkgConfig::STB)
# Xlib, to outlive a window destroyed under the game or a lost display (DisplayLossWatch).
pkg_check_modules(X11 IMPORTED_TARGET x11)
if(X11_FOUND)
    target_link_libraries(timber_desktop PRIVATE PkgConfig::X11)
    target_compile_definitions(timber_desktop PRIVATE TIMBER_X11)
endif()
