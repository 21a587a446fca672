# Install rules: the programs, their manual pages and the package's documents
# and, with the window, its desktop integration.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/changelog.cmake)

# A program in bin. A stripped install (cpack strips) also drops the
# compilers' .comment and the .note section, which strip keeps, as Debian's
# own packages do.
function(tarnwell_install_program target)
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  if(NOT CMAKE_OBJCOPY)
    return()
  endif()
  set(installed "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:${target}>")
  install(
    CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
                          \"${installed}\" COMMAND_ERROR_IS_FATAL ANY)
endif()")
endfunction()

tarnwell_install_program(tarnwell-cli)

# Compressed with gzip -9n, as Debian ships them: no name, no time inside.
function(tarnwell_gzip source output)
  cmake_path(GET output PARENT_PATH folder)
  cmake_path(GET output STEM LAST_ONLY uncompressed)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${folder}/${uncompressed}
    COMMAND gzip -9nf ${folder}/${uncompressed}
    DEPENDS ${source}
    VERBATIM)
endfunction()

# Manual pages.
set(tarnwell_man_pages tarnwell-cli.1)
if(TARNWELL_UI)
  list(APPEND tarnwell_man_pages tarnwell.1)
endif()
foreach(page IN LISTS tarnwell_man_pages)
  set(compressed ${PROJECT_BINARY_DIR}/man/${page}.gz)
  tarnwell_gzip(${PROJECT_SOURCE_DIR}/man/${page} ${compressed})
  list(APPEND tarnwell_man_files ${compressed})
endforeach()
add_custom_target(tarnwell_man ALL DEPENDS ${tarnwell_man_files})
install(FILES ${tarnwell_man_files} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# There is no public address for the maintainers yet; a distributor sets their own.
set(TARNWELL_MAINTAINER "The Tarnwell developers <maintainers@tarnwell.invalid>"
    CACHE STRING "Maintainer field of the Debian package and its changelog")

# The release history, written once in CHANGELOG.md: the package's changelog
# in Debian's format (which lintian reads) and the metainfo's releases.
set(changelog_source ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog_source})
tarnwell_read_changelog(${changelog_source} tarnwell "${TARNWELL_MAINTAINER}")
set(debian_changelog ${PROJECT_BINARY_DIR}/doc/changelog.Debian)
file(CONFIGURE OUTPUT ${debian_changelog} CONTENT "${TARNWELL_DEBIAN_CHANGELOG}" @ONLY)
set(TARNWELL_CHANGELOG ${PROJECT_BINARY_DIR}/doc/changelog.gz)
tarnwell_gzip(${debian_changelog} ${TARNWELL_CHANGELOG})
add_custom_target(tarnwell_changelog ALL DEPENDS ${TARNWELL_CHANGELOG})
install(FILES ${TARNWELL_CHANGELOG} DESTINATION ${CMAKE_INSTALL_DOCDIR})
if(NOT TARNWELL_RELEASE_VERSION STREQUAL PROJECT_VERSION)
  message(WARNING "CHANGELOG.md's newest release is ${TARNWELL_RELEASE_VERSION}, "
                  "the project version ${PROJECT_VERSION}: add the release to CHANGELOG.md")
endif()

# The README, which the About box names.
set(TARNWELL_README ${PROJECT_BINARY_DIR}/doc/README.md.gz)
tarnwell_gzip(${PROJECT_SOURCE_DIR}/README.md ${TARNWELL_README})
add_custom_target(tarnwell_readme ALL DEPENDS ${TARNWELL_README})
install(FILES ${TARNWELL_README} DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The licence in Debian's machine-readable copyright format, made from LICENSE
# so that the terms are written once.
set(license_source ${PROJECT_SOURCE_DIR}/LICENSE)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${license_source})
file(READ ${license_source} license)
if(NOT license MATCHES "Copyright \\(c\\) ([^\n]+)\n+(.*[^\n])\n*$")
  message(FATAL_ERROR "LICENSE has no 'Copyright (c) ...' line followed by its terms")
endif()
set(holders "${CMAKE_MATCH_1}")
set(terms "${CMAKE_MATCH_2}")
# In the format a licence's lines are indented by one space, and a blank
# line is written " .".
string(REPLACE "\n\n" "\n.\n" terms "${terms}")
string(REPLACE "\n" "\n " terms "${terms}")
set(TARNWELL_COPYRIGHT ${PROJECT_BINARY_DIR}/doc/copyright)
file(
  CONFIGURE
  OUTPUT ${TARNWELL_COPYRIGHT}
  CONTENT
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Tarnwell

Files: *
Copyright: ${holders}
License: Expat

License: Expat
 ${terms}
"
  @ONLY)
install(FILES ${TARNWELL_COPYRIGHT} DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The deliberate spellings of the program's texts, for lintian.
set(overrides_source ${PROJECT_SOURCE_DIR}/data/tarnwell.lintian-overrides)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${overrides_source})
file(READ ${overrides_source} overrides)
if(NOT TARNWELL_UI)
  # Without the window an override of its program would go unused.
  string(REGEX REPLACE "[^\n]*\\[usr/bin/tarnwell\\]\n" "" overrides "${overrides}")
endif()
set(TARNWELL_OVERRIDES ${PROJECT_BINARY_DIR}/data/tarnwell)
file(CONFIGURE OUTPUT ${TARNWELL_OVERRIDES} CONTENT "${overrides}" @ONLY)
install(FILES ${TARNWELL_OVERRIDES} DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides)

if(TARNWELL_UI)
  # AppStream metadata of the window, with the releases of CHANGELOG.md.
  # Software centres want screenshots at an absolute web address; without
  # TARNWELL_SCREENSHOT_URL they are left out.
  set(TARNWELL_SCREENSHOT_URL
      ""
      CACHE STRING "Web address at which the repository's root is served (the screenshots are under docs/)")
  set(metainfo_source ${PROJECT_SOURCE_DIR}/data/org.tarnwell.Tarnwell.metainfo.xml)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${metainfo_source})
  file(READ ${metainfo_source} metainfo)
  if(NOT TARNWELL_SCREENSHOT_URL)
    string(REGEX REPLACE "\n *<screenshots>.*</screenshots>" "" metainfo "${metainfo}")
  endif()
  set(TARNWELL_RELEASES "${TARNWELL_RELEASES_XML}")
  set(TARNWELL_METAINFO ${PROJECT_BINARY_DIR}/data/org.tarnwell.Tarnwell.metainfo.xml)
  file(CONFIGURE OUTPUT ${TARNWELL_METAINFO} CONTENT "${metainfo}" @ONLY)
  install(FILES ${TARNWELL_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

  # The window program, its desktop entry and its icon: the SVG, and the
  # PNGs rendered from it (script/icons) for menus and docks that show no SVG.
  tarnwell_install_program(tarnwell)
  install(FILES ${PROJECT_SOURCE_DIR}/data/org.tarnwell.Tarnwell.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  set(icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
  install(FILES ${PROJECT_SOURCE_DIR}/data/org.tarnwell.Tarnwell.svg DESTINATION ${icons}/scalable/apps)
  set(TARNWELL_ICON_SIZES 16 24 32 48 64 128 256)
  foreach(size IN LISTS TARNWELL_ICON_SIZES)
    install(FILES ${PROJECT_SOURCE_DIR}/data/icons/org.tarnwell.Tarnwell-${size}.png
            DESTINATION ${icons}/${size}x${size}/apps
            RENAME org.tarnwell.Tarnwell.png)
  endforeach()
endif()
