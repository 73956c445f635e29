# The Debian package: `cpack -G DEB` in a configured build folder (./package.sh
# does it in Release). Included from the top-level CMakeLists after everything
# that installs files.

set(CPACK_PACKAGE_NAME tellurin-symmetry-tool)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tellurin Symmetry Tool maintainers")
set(CPACK_PACKAGE_CONTACT "${TELLURIN_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "make Tellurin game levels two- or four-way symmetrical")
# The long description, wrapped under 80 columns as Debian asks.
set(CPACK_PACKAGE_DESCRIPTION
    "A desktop tool for level designers of the Tellurin game. It opens one
level file (LEVL*.DAT), shows it from above as the North Pole View and the
South Pole View, and mirrors the land and objects of one sector over the
others, each copy owned by the player colour chosen for it. It also turns
and shifts the map, keeps ten undo checkpoints and exports either view as
a bitmap.

The command-line companion tellurin-symmetry-cli does the same edits in
batch.")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # tellurin-symmetry-tool_<version>_amd64.deb
# Debian keeps the editors of other games' maps in utils (eureka, tiled);
# games is for the games themselves, editors for text editors.
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from the binaries (dpkg-shlibdeps). Qt loads its window-system
# plugins at run time, so no binary names them: without qt6-qpa-plugins the window
# does not open.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hicolor-icon-theme")

set(CPACK_GENERATOR DEB)
include(CPack)
