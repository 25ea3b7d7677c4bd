# Warning and sanitizer flags shared by every target of the project. Outside headers come in as system
# headers (imported targets), so the errors are about our own code only.
option(WG_WARNINGS_AS_ERRORS "Treat the project's warnings as errors" ON)
add_library(wg_options INTERFACE)
target_compile_options(wg_options INTERFACE -Wall -Wextra -Wshadow)
if(WG_WARNINGS_AS_ERRORS)
  target_compile_options(wg_options INTERFACE -Werror)
endif()
target_include_directories(wg_options INTERFACE ${CMAKE_SOURCE_DIR})
if(WG_SANITIZE)
  target_compile_options(wg_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(wg_options INTERFACE -fsanitize=address,undefined)
endif()
if(WG_FUZZ)
  # Every library is instrumented for coverage; only the targets link libFuzzer's main.
  target_compile_options(wg_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                                              -fno-sanitize-recover=undefined -g)
  target_link_options(wg_options INTERFACE -fsanitize=address,undefined)
endif()
# GCC 12 reports false -Wrestrict warnings inside libstdc++ for `"text" + std::string`
# (GCC bug 105651, fixed in GCC 13); they are not about our code.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(wg_options INTERFACE -Wno-restrict)
endif()
