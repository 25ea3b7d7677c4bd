# wg_layer(NAME DEPS...): a static library of every .cpp below the current folder.
# Sources are globbed so that adding a file to a layer needs no edit here.
function(wg_layer name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC wg_options ${ARGN})
endfunction()

# wg_test(NAME LIBS...): one GoogleTest program of every *_test.cpp below the current folder.
function(wg_test name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  # wg_test_support brings main(), which also keeps SDL off any display and sound card.
  target_link_libraries(${name} PRIVATE ${ARGN} wg_test_support GTest::gtest GTest::gmock)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} DISCOVERY_TIMEOUT 60)
endfunction()
