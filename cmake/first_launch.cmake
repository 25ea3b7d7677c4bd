# Makes beside the game what its first launch over the shipped data would otherwise make itself: the word-stack
# chapters' verdict (every level played to a win) and the splash font's atlas. A launch copies them into a save
# folder that has none yet and checks them as its own: the verdict holds only for chapters of the same digest,
# the atlas only for the same font. Broken data is not this step's to report: the game and content_tests do,
# and the first launch then proves and builds as ever.
#   cmake -DGAME=<wordgame> -DDATA=<data folder> -DOUT=<folder> -P first_launch.cmake
set(run "${OUT}/run")
file(REMOVE_RECURSE "${run}")
file(MAKE_DIRECTORY "${run}")
# XDG_DATA_HOME keeps the run's analytics log out of the home folder.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "XDG_DATA_HOME=${run}/xdg"
          "${GAME}" --data "${DATA}" --store "${run}/wordgame.db" --headless --frames 1
  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
foreach(name proved-chapters.json font-atlas.bin)
  file(REMOVE "${OUT}/${name}")
  if(result EQUAL 0 AND EXISTS "${run}/${name}")
    file(COPY_FILE "${run}/${name}" "${OUT}/${name}")
  endif()
endforeach()
file(REMOVE_RECURSE "${run}")
if(NOT result EQUAL 0)
  message(WARNING "The shipped data's first-launch files were not made (the game stopped: ${errors})")
endif()
file(TOUCH "${OUT}/stamp")
