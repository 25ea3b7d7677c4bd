# On-demand static analysis: `cmake --build build --target tidy` runs scripts/check_tidy (clang-tidy 14 with the
# repo's .clang-tidy, any finding an error) over this build's compile database. Not part of ALL; scripts/test
# runs the same script as a gate.
find_package(Python3 COMPONENTS Interpreter)
cmake_host_system_information(RESULT wg_cores QUERY NUMBER_OF_LOGICAL_CORES)
set(WG_TIDY_JOBS ${wg_cores} CACHE STRING "clang-tidy processes the tidy target runs at once")
if(Python3_Interpreter_FOUND)
  add_custom_target(tidy
    COMMAND ${CMAKE_COMMAND} -E env JOBS=${WG_TIDY_JOBS} ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/check_tidy
            ${CMAKE_BINARY_DIR}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    COMMENT "clang-tidy over the project's sources"
    USES_TERMINAL VERBATIM)
else()
  add_custom_target(tidy
    COMMAND ${CMAKE_COMMAND} -E echo "tidy: python3 not found; scripts/test installs it"
    COMMAND ${CMAKE_COMMAND} -E false
    VERBATIM)
endif()
