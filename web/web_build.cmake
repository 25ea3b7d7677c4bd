# The browser build (included by app/ when the compiler is emscripten): the game for the page, and the same
# program for node to run the text harness. Compile and link with -fexceptions (see web/build.sh).
target_sources(wordgame PRIVATE ${CMAKE_SOURCE_DIR}/web/src/browser_store.cpp
                                ${CMAKE_SOURCE_DIR}/web/src/system_theme.cpp
                                ${CMAKE_SOURCE_DIR}/web/src/test_interface.cpp)
# -Os at the link too: without it emcc neither runs wasm-opt nor minifies the JavaScript.
set(wg_web_common_link -Os -fexceptions -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
  # The quick push of the saves to IndexedDB (web/src/browser_sync.js).
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/src/browser_sync.js")

# The page's game: wordgame.js, wordgame.wasm and wordgame.data (the data folder at /data).
target_link_options(wordgame PRIVATE ${wg_web_common_link}
  -sENVIRONMENT=web
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/data"
  -sEXPORTED_FUNCTIONS=_main,_wg_test_state,_wg_test_move_to,_wg_press_back,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString
  # SDL 2.26's audio back end calls these from its JavaScript; this emscripten leaves them out by default.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_funcs.json
  # The canvas's pixel ratio, capped (web/src/pixel_ratio.js).
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/src/pixel_ratio.js")
set_property(TARGET wordgame APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/library_funcs.json)
set_property(TARGET wordgame APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/src/pixel_ratio.js
                                                          ${CMAKE_SOURCE_DIR}/web/src/browser_sync.js)

# The same program for node (wordgame-node.js): the harness reads the data folder and the store from the disk.
get_target_property(wg_web_sources wordgame SOURCES)
get_target_property(wg_web_libraries wordgame LINK_LIBRARIES)
get_target_property(wg_web_definitions wordgame COMPILE_DEFINITIONS)
add_executable(wordgame-node ${wg_web_sources})
target_link_libraries(wordgame-node PRIVATE ${wg_web_libraries})
if(wg_web_definitions)
  target_compile_definitions(wordgame-node PRIVATE ${wg_web_definitions})
endif()
# The page leaves the text harness out (node runs it): a smaller download.
list(FILTER wg_web_sources EXCLUDE REGEX "/harness_command\\.cpp$")
set_target_properties(wordgame PROPERTIES SOURCES "${wg_web_sources}")
target_compile_definitions(wordgame PRIVATE WG_WITHOUT_HARNESS=1)
target_link_options(wordgame-node PRIVATE ${wg_web_common_link} -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_funcs.json)
