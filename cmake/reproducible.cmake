# Read by cpack before it packs (through cmake/cpack_project.cmake): pins every time
# in the package to the last commit's date, so two packages of one commit are
# the same bytes. cpack's archive writer takes SOURCE_DATE_EPOCH for every
# file's time and leaves the time out of its gzip headers; a caller's own
# SOURCE_DATE_EPOCH wins. Outside a git checkout the date of the newest
# release in CHANGELOG.md stands in.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  return()
endif()
set(epoch "")
if(CPACK_TARNWELL_GIT)
  execute_process(
    COMMAND ${CPACK_TARNWELL_GIT} -C ${CPACK_TARNWELL_SOURCE_DIR} log -1 --format=%ct
    OUTPUT_VARIABLE epoch
    OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE status
    ERROR_QUIET)
  if(NOT status EQUAL 0)
    set(epoch "")
  endif()
endif()
if(NOT epoch MATCHES "^[0-9]+$")
  set(epoch ${CPACK_TARNWELL_RELEASE_EPOCH})
endif()
set(ENV{SOURCE_DATE_EPOCH} ${epoch})
