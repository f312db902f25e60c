# `cmake --install`: the game in bin/, what ships with it in share/timber-isles (the game looks for
# its content at ../share/timber-isles beside the executable), a menu entry and its icon.
# `cpack` (or `make package`) wraps the same files in a .deb.

install(TARGETS timber-isles RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/timber-isles)
install(FILES packaging/timber-isles.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The icons are looked for at install time, so a picture added after configuring is installed
# too; an installation without them still works, the menu shows a generic icon.
set(_icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES content/icon.png DESTINATION ${_icons}/256x256/apps RENAME timber-isles.png OPTIONAL)
install(FILES content/icon_512.png DESTINATION ${_icons}/512x512/apps RENAME timber-isles.png OPTIONAL)
install(FILES content/icon.png DESTINATION ${CMAKE_INSTALL_DATADIR}/pixmaps RENAME timber-isles.png OPTIONAL)

set(CPACK_PACKAGE_NAME timber-isles)
set(CPACK_PACKAGE_VENDOR "Timber Isles")
set(CPACK_PACKAGE_CONTACT "Timber Isles developers <timber-isles@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_INSTALL_DIRECTORY timber-isles)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries the binary links come from dpkg-shlibdeps; the panels' font is read as a
# file at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
include(CPack)
