# Hardened builds: fortified libc calls, stack protectors, a position
# independent executable and a read-only relocation table, wherever the
# toolchain takes them. None of these touch floating-point code generation
# (-ffp-contract=off stays in force), so results are the same bit for bit;
# the tests, which compare doubles by their bits, run on this build.
#
# Sanitizer builds turn this off: the fortified wrappers get in the way of
# the sanitizers' own checks.
option(TARNWELL_HARDEN "Build with hardening flags" ON)
if(NOT TARNWELL_HARDEN)
  return()
endif()

include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)
include(CheckPIESupported)

check_pie_supported(LANGUAGES CXX)
if(CMAKE_CXX_LINK_PIE_SUPPORTED)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()

check_cxx_compiler_flag(-fstack-protector-strong TARNWELL_HAS_STACK_PROTECTOR)
if(TARNWELL_HAS_STACK_PROTECTOR)
  target_compile_options(tarnwell_options INTERFACE -fstack-protector-strong)
endif()

# Fortification needs optimisation (glibc warns without it), so only the
# optimised configurations get it. Level 3 falls back to 2 in glibc where
# the compiler lacks __builtin_dynamic_object_size.
target_compile_options(
  tarnwell_options
  INTERFACE "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=3>")

check_linker_flag(CXX "LINKER:-z,relro,-z,now" TARNWELL_HAS_RELRO)
if(TARNWELL_HAS_RELRO)
  target_link_options(tarnwell_options INTERFACE "LINKER:-z,relro,-z,now")
endif()
