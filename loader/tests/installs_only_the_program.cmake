# Installs the build into a scratch prefix and checks that the program is
# all it holds: the simulated driver and the test programs stay in the build.
# Takes BUILD_DIR and PREFIX.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
  RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
file(GLOB_RECURSE installed RELATIVE "${PREFIX}" "${PREFIX}/*")
file(REMOVE_RECURSE "${PREFIX}")
if(NOT installed STREQUAL "bin/tavrinload" AND NOT installed STREQUAL "bin/tavrinload.exe")
  message(FATAL_ERROR "installed files: ${installed}")
endif()
