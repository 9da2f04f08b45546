# The header-only libraries of the browser build, taken from the build machine's Debian packages
# (glm, nlohmann-json, fmt in header-only mode, stb). The toolchain looks only inside emscripten's
# own sysroot, so their folders are gathered into one include folder of the build, which holds
# nothing else: the machine's C library headers stay out of sight.
set(douse_host_headers "${PROJECT_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${douse_host_headers}")
foreach(library glm nlohmann fmt stb)
  set(found "")
  foreach(prefix /usr/include /usr/local/include)
    if(EXISTS "${prefix}/${library}")
      set(found "${prefix}/${library}")
      break()
    endif()
  endforeach()
  if(NOT found)
    message(FATAL_ERROR "The browser build needs the headers of ${library} (scripts/setup installs them)")
  endif()
  file(CREATE_LINK "${found}" "${douse_host_headers}/${library}" SYMBOLIC)
endforeach()

add_library(douse_host_headers INTERFACE)
target_include_directories(douse_host_headers SYSTEM INTERFACE "${douse_host_headers}")
add_library(glm::glm ALIAS douse_host_headers)
add_library(nlohmann_json::nlohmann_json ALIAS douse_host_headers)
add_library(douse_fmt_header_only INTERFACE)
target_link_libraries(douse_fmt_header_only INTERFACE douse_host_headers)
target_compile_definitions(douse_fmt_header_only INTERFACE FMT_HEADER_ONLY=1)
add_library(fmt::fmt ALIAS douse_fmt_header_only)
set(DOUSE_STB_INCLUDE_DIR "${douse_host_headers}")

# Exceptions are caught where outside input is read (broken data files): keep them on. The frame
# tasks use the experimental coroutine header on purpose (engine/core/Coroutine.h), and the grids'
# bounds tests combine booleans with & on purpose (no branches).
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine -Wno-bitwise-instead-of-logical)
add_link_options(-fexceptions)

# Every source of the game reads the same large headers, and em++ spends half of each compile on
# them: each library parses them once, for all its sources.
function(douse_web_precompiled_headers)
  foreach(target ${ARGN})
    target_precompile_headers(${target} PRIVATE
      <algorithm> <functional> <map> <memory> <string> <unordered_map> <vector>
      <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp> <nlohmann/json.hpp>)
  endforeach()
endfunction()
