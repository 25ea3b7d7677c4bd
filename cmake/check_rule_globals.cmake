cmake_minimum_required(VERSION 3.22)
# The rule code's collaborators check, run in every build (cmake -DROOT=<tree> -P check_rule_globals.cmake).
# Rule code is handed what it uses by GameServices (or by whoever builds it): no file of a rule layer, nor of
# game/, reads a registered instance, the running engine, the global clock or the engine random source.
# RegisterInstance()/UnregisterInstance() are the registration itself and stay; core/registered_instance.h
# defines the mechanism. Text after // is a comment and is not read.
set(rule_folders core services/analytics services/ads account features/rules wordsearch/model wordstack/model game)
set(exempt core/registered_instance.h)
set(globals "Engine::Current()" "Clock::Global()" "Random::Engine()")

set(failures "")
foreach(folder ${rule_folders})
  file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  foreach(rel ${files})
    if(rel IN_LIST exempt)
      continue()
    endif()
    # Only lines naming one of them are read, so the check stays cheap on the whole tree.
    file(STRINGS ${ROOT}/${rel} lines REGEX "Instance[ \t]*\\(\\)|Engine::Current|Clock::Global|Random::Engine")
    foreach(line ${lines})
      string(REGEX REPLACE "//.*$" "" code "${line}")
      set(found "")
      foreach(global ${globals})
        string(FIND "${code}" "${global}" at)
        if(at GREATER -1)
          set(found "${global}")
        endif()
      endforeach()
      # A read of T::Instance() (or of an unqualified Instance()), not the word ending RegisterInstance().
      if(found STREQUAL "" AND code MATCHES "(^|[^A-Za-z0-9_])Instance[ \t]*\\(\\)")
        set(found "Instance()")
      endif()
      if(NOT found STREQUAL "")
        string(STRIP "${code}" shown)
        set(failures "${failures}\n  ${rel}: ${found} in \"${shown}\"")
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "Rule code reads a global (hand it the service, clock or random source instead):${failures}")
endif()
