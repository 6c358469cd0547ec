# The Debian package: `cpack --config build/CPackConfig.cmake` in the build folder writes
# vantrel_<version>_amd64.deb with what `cmake --install` puts under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantrel)
set(CPACK_PACKAGE_VENDOR "Vantrel developers")
set(CPACK_PACKAGE_CONTACT "Vantrel developers <vantrel@users.noreply.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "viewer and command line for broadcast antenna azimuth patterns")
set(CPACK_PACKAGE_DESCRIPTION
    "Vantrel draws the pattern sheet of a .PAT or .FIG file (a polar plot of the
horizontal and vertical components, the station header and the mounting),
prints it, and exports, converts, checks, compares and plots patterns from the
command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program and its module link (Qt, libpng, the C++ runtime) come from
# dpkg-shlibdeps under their Debian package names and versions. What is loaded or read
# at run time without being linked is named here: the faces the sheet is drawn in.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
# Their triggers refresh the MIME database, the desktop entries' cache and the icon
# cache when the package's files arrive or leave, so the package needs no scripts.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils, hicolor-icon-theme")
set(CPACK_STRIP_FILES ON)
# What `cmake --install` puts in place, without refreshing the system's databases: the
# triggers do that on the machine the package is installed on.
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};Unspecified;/")
include(CPack)
