# `cpack -G DEB` in the build folder makes tarnwell_<version>_<arch>.deb from
# the install rules, which put everything under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarnwell)
set(CPACK_PACKAGE_VENDOR "The Tarnwell developers")
# Version and summary come from project(), the one place they are kept.
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "Tarnwell is a small, exact calculator for choosing resistors. One window
holds three calculators: the two resistors of a loaded voltage divider, the
series and parallel value of two resistors, and the resistor that in parallel
with a known one gives a desired value. Every result comes with the nearest
E24 (5%) and E96 (1%) standard values below and above it.
.
The package also holds tarnwell-cli, which prints the same result sheet in a
terminal. Tarnwell keeps no files or settings.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
# Debian ships stripped binaries; the debug information stays in the build.
set(CPACK_STRIP_FILES ON)

# TARNWELL_MAINTAINER is set in install.cmake, whose changelog names it too.
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TARNWELL_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_NAME tarnwell)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends is computed from the linked libraries by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window is laid out for MS Sans Serif, which fonts-wine provides.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine, qt6-wayland")

# Before it packs, cpack checks the tools that compute Depends and pins the
# package's times (cmake/cpack_project.cmake, cmake/reproducible.cmake).
find_package(Git QUIET)
set(CPACK_TARNWELL_GIT "${GIT_EXECUTABLE}")
set(CPACK_TARNWELL_SOURCE_DIR "${PROJECT_SOURCE_DIR}")
set(CPACK_TARNWELL_RELEASE_EPOCH "${TARNWELL_RELEASE_EPOCH}")
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_LIST_DIR}/cpack_project.cmake")

include(CPack)
