# Install rules: the programs and, with the window, its desktop integration.
include(GNUInstallDirs)

install(TARGETS tarnwell-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Manual pages, compressed with gzip -9n as Debian ships them.
set(tarnwell_man_pages tarnwell-cli.1)
if(TARNWELL_UI)
  list(APPEND tarnwell_man_pages tarnwell.1)
endif()
foreach(page IN LISTS tarnwell_man_pages)
  set(compressed ${PROJECT_BINARY_DIR}/man/${page}.gz)
  add_custom_command(
    OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/man/${page} ${PROJECT_BINARY_DIR}/man/${page}
    COMMAND gzip -9nf ${PROJECT_BINARY_DIR}/man/${page}
    DEPENDS ${PROJECT_SOURCE_DIR}/man/${page}
    VERBATIM)
  list(APPEND tarnwell_man_files ${compressed})
endforeach()
add_custom_target(tarnwell_man ALL DEPENDS ${tarnwell_man_files})
install(FILES ${tarnwell_man_files} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)

# AppStream metadata of the window. Software centres want screenshots at an
# absolute web address; without TARNWELL_SCREENSHOT_URL they are left out.
if(TARNWELL_UI)
  set(TARNWELL_SCREENSHOT_URL "" CACHE STRING "Web address at which the repository's docs/ folder is served")
  set(metainfo_source ${PROJECT_SOURCE_DIR}/data/org.tarnwell.Tarnwell.metainfo.xml)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${metainfo_source})
  file(READ ${metainfo_source} metainfo)
  if(NOT TARNWELL_SCREENSHOT_URL)
    string(REGEX REPLACE "\n *<screenshots>.*</screenshots>" "" metainfo "${metainfo}")
  endif()
  set(TARNWELL_METAINFO ${PROJECT_BINARY_DIR}/data/org.tarnwell.Tarnwell.metainfo.xml)
  file(CONFIGURE OUTPUT ${TARNWELL_METAINFO} CONTENT "${metainfo}" @ONLY)
  install(FILES ${TARNWELL_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

# The window program, its desktop entry and its icon.
if(TARNWELL_UI)
  install(TARGETS tarnwell RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/data/org.tarnwell.Tarnwell.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/data/org.tarnwell.Tarnwell.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()
