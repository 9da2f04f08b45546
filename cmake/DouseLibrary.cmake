# Each layer is compiled against an include root of its own that holds only its own folder (a link
# made at configure time: <build>/include-roots/game/game -> <source>/game). A target sees the roots
# of the targets it links, so the layers below come with target_link_libraries and nothing else:
# game links engine and sees engine/ and game/, while a `#include "game/..."` inside engine/ fails
# to compile with "game/...: No such file or directory".
function(douse_layer_root target folder)
  set(root "${PROJECT_BINARY_DIR}/include-roots/${folder}")
  file(MAKE_DIRECTORY "${root}")
  file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${root}/${folder}" SYMBOLIC)
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "EXECUTABLE")
    target_include_directories(${target} PRIVATE "${root}")
  else()
    target_include_directories(${target} PUBLIC "${root}")
  endif()
endfunction()

# A static library made of every source below a folder, so a new file needs no edit here. It sees
# its own folder and the folders of the libraries it links.
function(douse_library name folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    set(sources "${PROJECT_SOURCE_DIR}/cmake/empty.cpp")
  endif()
  add_library(${name} STATIC ${sources})
  douse_layer_root(${name} ${folder})
endfunction()
