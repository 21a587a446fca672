# What a plain build needs beyond a C++20 compiler, CMake and a build tool,
# looked for once before any target: a missing one stops the configure with
# the Debian package that brings it, instead of a search path's error deep in
# a subfolder. The README's "Installing" lists the same packages.
function(tarnwell_need found what package)
  if(NOT ${found})
    message(FATAL_ERROR "Tarnwell needs ${what}: on Debian or Ubuntu, install ${package} "
                        "(sudo apt-get install ${package})")
  endif()
endfunction()

# tarnwell-cli --json.
find_package(nlohmann_json 3 QUIET)
tarnwell_need(nlohmann_json_FOUND "nlohmann_json 3 for tarnwell-cli --json" nlohmann-json3-dev)

if(TARNWELL_UI)
  # First: Qt's own package files look for some of its libraries with it.
  find_package(PkgConfig QUIET)
  tarnwell_need(PKG_CONFIG_FOUND "pkg-config to find Qt's and libxcb's libraries" pkgconf)
  find_package(Qt6 6.2 QUIET COMPONENTS Widgets)
  tarnwell_need(Qt6Widgets_FOUND "Qt 6 Widgets for the window (-DTARNWELL_UI=OFF builds tarnwell-cli alone)"
                qt6-base-dev)
  # libxcb, to try the X display before Qt does.
  pkg_check_modules(XCB QUIET xcb)
  tarnwell_need(XCB_FOUND "libxcb's headers to try the display" libxcb1-dev)
endif()
