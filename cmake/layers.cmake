# The one table of layers: each folder, its library, and the layers it may use directly.
# CMake links every library to the libraries of the layers it uses, and the include check
# (check_layers.cmake) lets a file include the headers of its own layer and of every layer
# reachable through this table, and nothing else. A folder missing from the table, or a
# layer naming one that is not in it, fails the configure.
#
# wg_layer_row(FOLDER TARGET [USES LAYER...])
macro(wg_layer_row folder target)
  cmake_parse_arguments(_row "" "" "USES" ${ARGN})
  list(APPEND WG_LAYERS ${folder})
  string(REPLACE "/" "_" _key "${folder}")
  set(WG_LAYER_TARGET_${_key} ${target})
  set(WG_LAYER_USES_${_key} ${_row_USES})
endmacro()

set(WG_LAYERS "")
# Host facilities: no game knowledge.
wg_layer_row(engine/platform          wg_platform)
wg_layer_row(engine/scene             wg_scene            USES engine/platform)
wg_layer_row(engine/backend/sdl       wg_backend_sdl      USES engine/scene)
wg_layer_row(engine/backend/headless  wg_backend_headless USES engine/scene engine/backend/sdl)
# Shared types, configuration, dictionary, texts.
wg_layer_row(core                     wg_core             USES engine/platform)
# Rule code: runs with no window, no audio device and no GPU.
wg_layer_row(services/analytics       wg_analytics        USES core)
wg_layer_row(services/ads             wg_ads              USES core)
wg_layer_row(account                  wg_account          USES core services/analytics)
wg_layer_row(wordsearch/model         wg_wordsearch_model USES core)
wg_layer_row(wordstack/model          wg_wordstack_model  USES core)
wg_layer_row(features/rules           wg_features         USES core account services/analytics wordsearch/model)
# The mid-end: services, the level flow and the level sessions, shared by the window and the harness.
wg_layer_row(game                     wg_game             USES core account services/analytics services/ads
                                                               wordsearch/model wordstack/model features/rules)
# Authoring tools (the level downloader and the chapter builder); left out with WG_BUILD_TOOLS=OFF.
wg_layer_row(wordstack/tools          wg_wordstack_tools  USES wordstack/model)
# The JSON-lines harness.
wg_layer_row(harness                  wg_harness          USES game)
# What every view may use and no rule may.
wg_layer_row(ui                       wg_ui               USES engine/scene game)
# Views of the two game types.
wg_layer_row(wordsearch/view          wg_wordsearch_view  USES ui wordsearch/model)
wg_layer_row(wordstack/view           wg_wordstack_view   USES ui wordstack/model)
# Feature popups and panels (the consent panel).
wg_layer_row(features/views           wg_feature_views    USES ui)
# Boot and the screens.
wg_layer_row(shell                    wg_shell            USES ui wordsearch/view wordstack/view features/views)
# The program: main() and its commands may use every layer.
wg_layer_row(app                      wordgame            USES shell wordstack/view harness wordstack/tools engine/backend/sdl
                                                               engine/backend/headless)

# Folders left out on purpose by an option.
set(WG_OPTIONAL_LAYERS wordstack/tools)

# wg_layer_key(FOLDER OUT): the variable suffix of a folder.
function(wg_layer_key folder out)
  string(REPLACE "/" "_" key "${folder}")
  set(${out} ${key} PARENT_SCOPE)
endfunction()

# wg_layer_visible(FOLDER OUT): the folder and every layer reachable from it through the table.
function(wg_layer_visible folder out)
  set(seen "")
  set(todo ${folder})
  while(todo)
    list(POP_FRONT todo current)
    if(current IN_LIST seen)
      continue()
    endif()
    if(NOT current IN_LIST WG_LAYERS)
      message(FATAL_ERROR "Layer table: '${current}' is used but has no row")
    endif()
    list(APPEND seen ${current})
    wg_layer_key(${current} key)
    list(APPEND todo ${WG_LAYER_USES_${key}})
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()
