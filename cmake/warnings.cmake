# Compiler flags shared by every target of the project.
add_library(tarnwell_options INTERFACE)
add_library(Tarnwell::options ALIAS tarnwell_options)
target_compile_options(
  tarnwell_options
  INTERFACE -Wall
            -Wextra
            -Wpedantic
            # Results must match bit for bit: no fused multiply-add.
            -ffp-contract=off)
include(${CMAKE_CURRENT_LIST_DIR}/hardening.cmake)
