# The installable Debian package: the program in /usr/games, its assets under
# /usr/share/games/sidestunt, the desktop entry, icons, metainfo and manual page.
include(GNUInstallDirs)

install(TARGETS sidestunt RUNTIME DESTINATION games)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION share/games/sidestunt)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/sidestunt.desktop DESTINATION share/applications)
foreach(size 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/icons/sidestunt-${size}.png
    DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME sidestunt.png)
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/packaging/io.github.sidestunt.SideStunt.metainfo.xml
  ${PROJECT_BINARY_DIR}/packaging/io.github.sidestunt.SideStunt.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/io.github.sidestunt.SideStunt.metainfo.xml
  DESTINATION share/metainfo)
configure_file(${PROJECT_SOURCE_DIR}/packaging/sidestunt.6 ${PROJECT_BINARY_DIR}/packaging/sidestunt.6 @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/sidestunt.6 DESTINATION share/man/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sidestunt)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Side Stunt developers <sidestunt@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "side-on 3D car stunt game")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries the program links come from dpkg-shlibdeps (runtime
# packages only); those it opens only when it wants a window or sound (so that a
# headless run loads none of them) and the fonts it opens by path are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libsdl2-2.0-0, libsdl2-ttf-2.0-0, libopenal1, libsndfile1, fonts-dejavu-core, fonts-wqy-microhei")
set(CPACK_STRIP_FILES ON)
include(CPack)
