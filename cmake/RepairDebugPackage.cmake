# Run by cpack after the packages are made (CPACK_POST_BUILD_SCRIPTS): CPack's -dbgsym package
# lists its file in md5sums under the build folder's absolute path and has no documentation folder.
# Repacked here as Debian's own debug packages are: relative md5sums, the symbols not executable,
# and /usr/share/doc/timber-isles-dbgsym a link to the game's (copyright and changelog).
foreach(_package IN LISTS CPACK_PACKAGE_FILES)
    if(NOT _package MATCHES "-dbgsym_.*\\.ddeb$")
        continue()
    endif()
    set(_root ${CPACK_TOPLEVEL_DIRECTORY}/repair-dbgsym)
    file(REMOVE_RECURSE ${_root})
    execute_process(COMMAND dpkg-deb -R ${_package} ${_root} COMMAND_ERROR_IS_FATAL ANY)
    file(GLOB_RECURSE _symbols LIST_DIRECTORIES false RELATIVE ${_root} ${_root}/usr/*)
    file(CHMOD_RECURSE ${_root}/usr FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
         DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                               WORLD_READ WORLD_EXECUTE)
    set(_sums "")
    foreach(_file IN LISTS _symbols)
        file(MD5 ${_root}/${_file} _md5)
        string(APPEND _sums "${_md5}  ${_file}\n")
    endforeach()
    file(WRITE ${_root}/DEBIAN/md5sums "${_sums}")
    file(MAKE_DIRECTORY ${_root}/usr/share/doc)
    file(CREATE_LINK ${CPACK_PACKAGE_NAME} ${_root}/usr/share/doc/${CPACK_PACKAGE_NAME}-dbgsym SYMBOLIC)
    execute_process(COMMAND dpkg-deb --root-owner-group -Zxz --build ${_root} ${_package}
                    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE ${_root})
endforeach()
