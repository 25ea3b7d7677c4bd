cmake_minimum_required(VERSION 3.22)
# The sounds check, run in every build (cmake -DROOT=<tree> -P check_sounds.cmake). Every WAV in assets/sounds/
# must be in the committed archive as an Ogg Vorbis "audio" entry of its name, encoded from that very WAV (the
# index records each source's SHA-256). The archive stays committed, so a build needs no encoder;
# tools/assets/build_asset_pack.py rebuilds it.
set(archive_file ${ROOT}/data/Android/mainab.hirez)
set(rebuild "run python3 tools/assets/build_asset_pack.py")
set(failures "")

include(${CMAKE_CURRENT_LIST_DIR}/archive_index.cmake)
read_archive_sources(${archive_file} audio "${rebuild}")

file(GLOB wavs RELATIVE ${ROOT}/assets/sounds ${ROOT}/assets/sounds/*.wav)
if(NOT wavs)
  set(failures "${failures}\n  no sounds in assets/sounds/")
endif()
foreach(wav ${wavs})
  string(REGEX REPLACE "\\.wav$" "" name "${wav}")
  if(NOT name IN_LIST archived)
    set(failures "${failures}\n  ${name}: not in data/Android/mainab.hirez (${rebuild})")
    continue()
  endif()
  file(SHA256 ${ROOT}/assets/sounds/${wav} digest)
  if(NOT digest STREQUAL archived_${name})
    set(failures "${failures}\n  ${name}: the archive was encoded from another assets/sounds/${wav} (${rebuild})")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "Sounds the game plays are missing or stale:${failures}")
endif()
