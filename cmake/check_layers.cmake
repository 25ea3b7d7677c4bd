# Checks the include rules between layers; run as part of every build.
# Rule code may include only the platform layer, core and other rule code.
set(rule_dirs core account wordsearch/model wordstack/model wordstack/tools features/rules shell/rules
    services/analytics services/ads shell/harness)
set(forbidden_rule "engine/scene/|engine/backend/|SDL|shell/views/|services/audio|wordsearch/view/|wordstack/view/")
set(platform_forbidden "core/|account/|wordsearch/|wordstack/|features/|shell/|services/|engine/scene/|engine/backend/|SDL")
set(failures "")

function(scan dir pattern)
  file(GLOB_RECURSE files ${ROOT}/${dir}/*.h ${ROOT}/${dir}/*.cpp)
  foreach(f ${files})
    file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${lines})
      if(line MATCHES "${pattern}")
        file(RELATIVE_PATH rel ${ROOT} ${f})
        set(failures "${failures}\n  ${rel}: ${line}" PARENT_SCOPE)
      endif()
    endforeach()
  endforeach()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

scan(engine/platform "${platform_forbidden}")
foreach(d ${rule_dirs})
  if(EXISTS ${ROOT}/${d})
    scan(${d} "${forbidden_rule}")
  endif()
endforeach()
# SDL belongs to its backend and app/ only.
foreach(d engine/scene services shell wordsearch wordstack features account core)
  if(EXISTS ${ROOT}/${d})
    scan(${d} "<SDL")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "Layer rule broken (an include that this layer must not see):${failures}")
endif()
