# Install rules: the programs and, with the window, its desktop integration.
include(GNUInstallDirs)

install(TARGETS tarnwell-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
