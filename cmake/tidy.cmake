# Opt-in static analysis: `cmake --build build --target tidy` runs clang-tidy 14 with the repo's .clang-tidy
# over the project's sources in the compile database. Not part of ALL nor of the tests; findings are reported
# as warnings, a source clang-tidy cannot parse fails the target.
find_program(WG_RUN_CLANG_TIDY NAMES run-clang-tidy-14)
find_program(WG_CLANG_TIDY NAMES clang-tidy-14)
cmake_host_system_information(RESULT wg_cores QUERY NUMBER_OF_LOGICAL_CORES)
set(WG_TIDY_JOBS ${wg_cores} CACHE STRING "clang-tidy processes the tidy target runs at once")
if(WG_RUN_CLANG_TIDY AND WG_CLANG_TIDY)
  add_custom_target(tidy
    COMMAND ${WG_RUN_CLANG_TIDY} -clang-tidy-binary ${WG_CLANG_TIDY} -p ${CMAKE_BINARY_DIR} -quiet -j ${WG_TIDY_JOBS}
            # The compile lines carry GCC-only warning options that clang's front end does not know.
            -extra-arg=-Wno-unknown-warning-option
            -header-filter=^${CMAKE_SOURCE_DIR}/[a-z]
            "^${CMAKE_SOURCE_DIR}/(?!build)"
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    COMMENT "clang-tidy over the project's sources"
    USES_TERMINAL VERBATIM)
else()
  add_custom_target(tidy
    COMMAND ${CMAKE_COMMAND} -E echo "tidy: clang-tidy-14 not found; scripts/test installs it"
    COMMAND ${CMAKE_COMMAND} -E false
    VERBATIM)
endif()
