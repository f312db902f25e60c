# `cmake --install`: the game in games/ (Debian's place for games: /usr/games, /usr/local/games),
# what ships with it in share/timber-isles (the game looks for its content at ../share/timber-isles
# beside the executable), its manual page, copyright and changelog, a menu entry with its icons and
# the AppStream metainfo that software centres list it by. `cpack` (or `make package`) wraps the
# same files in a .deb, and the debugging symbols in a -dbgsym package beside it.

set(TIMBER_INSTALL_GAMESDIR games CACHE STRING "Folder under the prefix for the executable")
if(DEFINED ENV{DEBEMAIL})
    # Debian's own tools sign with these.
    set(_maintainerDefault "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
else()
    set(_maintainerDefault "Timber Isles developers <timber-isles@example.org>")
endif()
set(TIMBER_PACKAGE_MAINTAINER "${_maintainerDefault}" CACHE STRING
    "Name <address> of whoever answers for the package (its Maintainer and changelog signature)")
# The software centre's links and screenshots: AppStream wants them on https. The default is a
# reserved domain; a publisher sets the game's real site, where scripts/make-screenshots.sh's
# pictures go under screenshots/.
set(TIMBER_WEBSITE "https://timber-isles.example.org" CACHE STRING "The game's web site (https)")
if(NOT TIMBER_WEBSITE MATCHES "^https://[^/]+")
    message(FATAL_ERROR "TIMBER_WEBSITE must be an https:// address, not ${TIMBER_WEBSITE}")
endif()
string(REGEX REPLACE "/+$" "" TIMBER_WEBSITE_BASE "${TIMBER_WEBSITE}")
# The AppStream component and desktop entry id: the publisher's domain reversed.
set(TIMBER_APP_ID "org.example.timberisles" CACHE STRING "AppStream id of the game (reverse domain)")

# The changelog's newest entry is the release being built; the metainfo lists the same release.
file(STRINGS packaging/changelog.in _changelogTop LIMIT_COUNT 1)
if(NOT _changelogTop MATCHES "^timber-isles \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "packaging/changelog.in must start with the entry of ${PROJECT_VERSION}: ${_changelogTop}")
endif()
file(STRINGS packaging/metainfo.xml.in _releaseTop REGEX "<release " LIMIT_COUNT 1)
if(NOT _releaseTop MATCHES "version=\"${PROJECT_VERSION}\" date=\"([0-9-]+)\"")
    message(FATAL_ERROR "packaging/metainfo.xml.in must list release ${PROJECT_VERSION} first: ${_releaseTop}")
endif()
set(TIMBER_RELEASE_DATE ${CMAKE_MATCH_1})

set(_packaging ${CMAKE_BINARY_DIR}/packaging)
configure_file(packaging/changelog.in ${_packaging}/changelog @ONLY)
configure_file(packaging/metainfo.xml.in ${_packaging}/${TIMBER_APP_ID}.metainfo.xml @ONLY)
# Compressed without a name or time inside, as Debian's tools do, so a rebuild is byte for byte the same.
execute_process(COMMAND gzip -9nkf ${_packaging}/changelog COMMAND_ERROR_IS_FATAL ANY)
set(_doc ${CMAKE_INSTALL_DATADIR}/doc/timber-isles)

install(TARGETS timber-isles RUNTIME DESTINATION ${TIMBER_INSTALL_GAMESDIR})
install(DIRECTORY content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/timber-isles)
install(FILES packaging/copyright ${_packaging}/changelog.gz DESTINATION ${_doc})
install(FILES packaging/timber-isles.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        RENAME ${TIMBER_APP_ID}.desktop)
install(FILES ${_packaging}/${TIMBER_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The icon at every size of the hicolor theme: the large two are the game's own window icons,
# the small ones painted for their size by tools/make_icons.py.
set(_icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
foreach(_size 16 24 32 48 64 128)
    install(FILES packaging/icons/timber-isles-${_size}.png DESTINATION ${_icons}/${_size}x${_size}/apps
            RENAME timber-isles.png)
endforeach()
install(FILES content/icon.png DESTINATION ${_icons}/256x256/apps RENAME timber-isles.png)
install(FILES content/icon_512.png DESTINATION ${_icons}/512x512/apps RENAME timber-isles.png)

# The manual page, written from the game's own --help by running the game that was just built
# (not where it cannot run here: a browser build, a cross build, a sanitized one).
if(TARGET timber-isles AND NOT EMSCRIPTEN AND NOT CMAKE_CROSSCOMPILING AND NOT TIMBER_SANITIZE
   AND NOT TIMBER_FUZZ)
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    set(TIMBER_MANPAGE ${_packaging}/timber-isles.6)
    add_custom_command(OUTPUT ${TIMBER_MANPAGE}.gz
        COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/make_manpage.py $<TARGET_FILE:timber-isles>
                ${TIMBER_MANPAGE} --date ${TIMBER_RELEASE_DATE}
        COMMAND gzip -9nkf ${TIMBER_MANPAGE}
        DEPENDS timber-isles ${PROJECT_SOURCE_DIR}/tools/make_manpage.py
        COMMENT "Writing the manual page from the game's --help")
    add_custom_target(timber_manpage ALL DEPENDS ${TIMBER_MANPAGE}.gz)
    install(FILES ${TIMBER_MANPAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
    if(TIMBER_BUILD_TESTS)
        add_test(NAME manual_page_matches_the_help
            COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tests/tools/test_make_manpage.py -v)
        set_tests_properties(manual_page_matches_the_help PROPERTIES
            ENVIRONMENT "TIMBER_ISLES=$<TARGET_FILE:timber-isles>;TIMBER_MANPAGE=${TIMBER_MANPAGE};PYTHONDONTWRITEBYTECODE=1")
    endif()
endif()

set(CPACK_PACKAGE_NAME timber-isles)
set(CPACK_PACKAGE_VENDOR "Timber Isles")
set(CPACK_PACKAGE_CONTACT "${TIMBER_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TIMBER_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual 3D game of chopping trees and building across islands")
file(READ packaging/description.txt CPACK_PACKAGE_DESCRIPTION)
set(CPACK_PACKAGE_HOMEPAGE_URL "${TIMBER_WEBSITE}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_INSTALL_DIRECTORY timber-isles)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The symbols go to timber-isles-dbgsym, found by the executable's build id; the game ships stripped.
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/RepairDebugPackage.cmake)
# The shared libraries the binary links come from dpkg-shlibdeps; the panels' font is read as a
# file at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
include(CPack)
