# Read by cpack before it packs (CPACK_PROJECT_CONFIG_FILE). A Debian
# package's Depends comes from dpkg-shlibdeps, run on the files that `file`
# finds to be programs: without `file` cpack stops with a bare message, and
# without dpkg-shlibdeps it writes a package with no Depends at all. So both
# are required here, with the Debian package that brings each; then every
# time in the package is pinned.
function(tarnwell_need_tool program package)
  # Where the shell finds it (cpack's own search also looks in the system's
  # folders, which a test cannot hide it from).
  find_program(tool_${program} ${program} NO_DEFAULT_PATH PATHS ENV PATH)
  if(NOT tool_${program})
    message(FATAL_ERROR "cpack -G DEB needs ${program} to compute the package's Depends: "
                        "on Debian or Ubuntu, install ${package} (sudo apt-get install ${package})")
  endif()
endfunction()

if(CPACK_GENERATOR STREQUAL "DEB")
  tarnwell_need_tool(file file)
  tarnwell_need_tool(dpkg-shlibdeps dpkg-dev)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/reproducible.cmake)
