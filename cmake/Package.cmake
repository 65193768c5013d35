# The .deb of the desktop program (`cpack -G DEB`, or scripts/package), made from the install
# rules of desktop/packaging. Its lintian notes are in desktop/packaging/lintian-overrides.
set(CPACK_PACKAGE_NAME blockgame)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${BLOCKGAME_DISPLAY_NAME} developers")
set(CPACK_PACKAGE_CONTACT "${BLOCKGAME_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "block placement puzzle on a 10 by 10 board")
# The long description under the summary line; CPack indents its lines as Debian wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Drag the three pieces of the tray onto the board: every full row and column\n"
    "clears and scores, and the game ends when no piece fits any more. It plays\n"
    "with the mouse or the keys alone, keeps a protected best score and a saved\n"
    "game, and shows statistics with charts and a level ladder.")
string(JOIN "" CPACK_DEBIAN_PACKAGE_DESCRIPTION ${CPACK_DEBIAN_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${BLOCKGAME_HOMEPAGE}")
# The libraries the program links, as dpkg-shlibdeps finds them in the binary.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# Folders the package makes are 0755 whatever the build machine's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# Debian compresses manual pages and changelogs (gzip -9n, so the package is reproducible); a
# plain `cmake --install` leaves them as they are.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/PackageCompress.cmake)
include(CPack)
