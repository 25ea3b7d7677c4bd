cmake_minimum_required(VERSION 3.22)
# The registered-instance check, run in every build (cmake -DROOT=<tree> -P check_instances.cmake). Code reaches
# what it uses through the context it is handed (ui/game_context.h) or through constructors; a static
# `Instance()` is read only in the files listed here, those whose callers truly have nothing to be handed
# (docs/architecture.md, "Reaching a service", names the same files and says why). Tests, benchmarks and fuzz
# targets may read instances; comment lines are not code.
set(WG_INSTANCE_READERS
    # The browser's own callbacks, called by the page with nothing to hand them.
    web/src/browser_store.cpp
    web/src/test_interface.cpp
    # The two atlas bindings, one for the run whichever context asks first.
    ui/assets/atlas_binding.cpp)
# Where the mechanism itself lives.
set(WG_INSTANCE_HOME core/registered_instance.h)

file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/*.h ${ROOT}/*.cpp)
set(failures "")
foreach(rel ${files})
  if(rel MATCHES "^(build[^/]*|\\.git|web/build|node_modules|tests|bench|tools)/" OR rel MATCHES "/node_modules/")
    continue()
  endif()
  if(rel IN_LIST WG_INSTANCE_READERS OR rel STREQUAL WG_INSTANCE_HOME)
    continue()
  endif()
  file(STRINGS ${ROOT}/${rel} lines REGEX "(^|[^A-Za-z0-9_])Instance[ \t]*\\(\\)")
  foreach(line ${lines})
    if(line MATCHES "^[ \t]*//")
      continue()
    endif()
    string(STRIP "${line}" code)
    set(failures "${failures}\n  ${rel}: ${code}")
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "Instance() read outside the listed files (take it from the context or a constructor, or "
                      "list the file in cmake/check_instances.cmake and docs/architecture.md):${failures}")
endif()
