# Warning and sanitizer flags shared by every target of the project.
add_library(wg_options INTERFACE)
target_compile_options(wg_options INTERFACE -Wall -Wextra)
target_include_directories(wg_options INTERFACE ${CMAKE_SOURCE_DIR})
if(WG_SANITIZE)
  target_compile_options(wg_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(wg_options INTERFACE -fsanitize=address,undefined)
endif()
