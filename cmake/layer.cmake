# Library and test helpers over the layer table (layers.cmake).

# wg_layer([EXTERNAL LIBS...]): the static library of the current folder's layer, of every .cpp below it,
# linked to the libraries of the layers the table lets it use (skipping layers switched off by an option),
# plus the given outside libraries. Sources are globbed so that adding a file needs no edit here.
function(wg_layer)
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(NOT folder IN_LIST WG_LAYERS)
    message(FATAL_ERROR "${folder}: not a layer of cmake/layers.cmake")
  endif()
  wg_layer_key(${folder} key)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${WG_LAYER_TARGET_${key}} STATIC ${sources})
  wg_layer_uses(${folder} uses)
  target_link_libraries(${WG_LAYER_TARGET_${key}} PUBLIC wg_options ${uses} ${ARGN})
endfunction()

# wg_layer_uses(FOLDER OUT): the libraries of the layers FOLDER uses directly and that are built.
function(wg_layer_uses folder out)
  wg_layer_key(${folder} key)
  set(libs "")
  foreach(used ${WG_LAYER_USES_${key}})
    if(used IN_LIST WG_DISABLED_LAYERS)
      continue()
    endif()
    wg_layer_key(${used} usedKey)
    list(APPEND libs ${WG_LAYER_TARGET_${usedKey}})
  endforeach()
  set(${out} ${libs} PARENT_SCOPE)
endfunction()

# wg_test(NAME LIBS...): one GoogleTest program of every *_test.cpp below the current folder.
function(wg_test name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(NOT sources)
    message(FATAL_ERROR "${name}: no *_test.cpp below ${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  add_executable(${name} ${sources})
  # wg_test_support brings main(), which also keeps SDL off any display and sound card.
  target_link_libraries(${name} PRIVATE ${ARGN} wg_test_support GTest::gtest GTest::gmock)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} DISCOVERY_TIMEOUT 60)
endfunction()
