# AddressSanitizer and UndefinedBehaviorSanitizer, the one place their flags
# are written: TARNWELL_SANITIZE builds every target with them (the asan
# preset), and the fuzz tree links Tarnwell::sanitizers into its own copies
# of the code. The first report ends the program, so a test sees it fail.
set(TARNWELL_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all
                             -fno-omit-frame-pointer)

add_library(tarnwell_sanitizers INTERFACE)
add_library(Tarnwell::sanitizers ALIAS tarnwell_sanitizers)
target_compile_options(tarnwell_sanitizers INTERFACE ${TARNWELL_SANITIZER_FLAGS})
target_link_options(tarnwell_sanitizers INTERFACE ${TARNWELL_SANITIZER_FLAGS})

option(TARNWELL_SANITIZE "Build everything under AddressSanitizer and UBSan" OFF)
if(TARNWELL_SANITIZE)
  add_compile_options(${TARNWELL_SANITIZER_FLAGS})
  add_link_options(${TARNWELL_SANITIZER_FLAGS})
endif()
