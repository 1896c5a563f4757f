# Fails when a source file includes a header of a layer its own layer does not declare in
# src/CMakeLists.txt (invoice_layer ... DEPENDS). The linker catches undeclared calls between
# the layer libraries; this catches header-only includes too. Also fails when the declared
# graph has a cycle or lets logic reach the windows or the program shell, and when a file
# outside the store's SQLite files includes the engine's C header.
#
#   cmake -DSOURCE_DIR=<repository root> -DLAYER_GRAPH=<build>/LayerGraph.cmake \
#         -P cmake/CheckLayers.cmake
#
# A folder may include the layers its layer reaches through declared edges, directly or through
# another declared layer: the libraries link their dependencies publicly, so a lower layer's
# headers come with the one above (a document's header names the client's types), and the
# graph lists each layer's own direct includes rather than every layer below. Every */ui folder
# is the layer "ui" (windows may use each other's windows); src/app and src/app/ui are "app".

cmake_minimum_required(VERSION 3.25)  # IN_LIST and the other policies of the project
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
include(${CMAKE_CURRENT_LIST_DIR}/LayerGraph.cmake)
if(NOT EXISTS "${LAYER_GRAPH}")
  message(FATAL_ERROR "No declared layer graph at '${LAYER_GRAPH}' (written when configuring)")
endif()
include("${LAYER_GRAPH}")
layer_graph_layers(layers)

# The layer of a path relative to src/ ("documents/ui/frmDokument.h" is ui); empty when its
# folder is none of src/.
function(layer_of path out)
  string(REGEX MATCH "^([a-z]+)/(ui/)?" m "${path}")
  set(top "${CMAKE_MATCH_1}")
  if(NOT top OR NOT IS_DIRECTORY "${SOURCE_DIR}/src/${top}")
    set(name "")
  elseif(top STREQUAL "app")
    set(name app)
  elseif(CMAKE_MATCH_2)
    set(name ui)
  else()
    set(name "${top}")
  endif()
  set(${out} "${name}" PARENT_SCOPE)
endfunction()

set(violations "")

# The graph itself: no cycle, and no logic layer reaching the windows or the shell.
foreach(layer IN LISTS layers)
  layer_graph_depends(${layer} deps)
  foreach(dep IN LISTS deps)
    if(NOT dep IN_LIST layers)
      string(APPEND violations "  ${layer} declares ${dep}, which is no layer\n")
      continue()
    endif()
    layer_graph_reach(${dep} back)
    if(layer IN_LIST back)
      string(APPEND violations "  ${layer} -> ${dep} closes a cycle\n")
    endif()
  endforeach()
  layer_graph_reach(${layer} reached)
  if(NOT layer MATCHES "^(ui|app)$" AND reached MATCHES "(^|;)(ui|app)(;|$)")
    string(APPEND violations "  ${layer} (logic) reaches the windows or the program shell\n")
  endif()
endforeach()

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}/src" "${SOURCE_DIR}/src/*.h"
     "${SOURCE_DIR}/src/*.cpp")
list(FILTER sources INCLUDE REGEX "/")  # main.cpp beside the folders is the program itself
set(used "")  # the declared edges some include uses directly, as "from>to"
foreach(source IN LISTS sources)
  layer_of("${source}" own)
  if(NOT own IN_LIST layers)
    string(APPEND violations "  ${source}: folder is no declared layer\n")
    continue()
  endif()
  layer_graph_reach(${own} allowed)
  file(STRINGS "${SOURCE_DIR}/src/${source}" includes REGEX "^#include \"[a-z]+/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
    layer_of("${header}" target)
    if(NOT target OR target STREQUAL own)
      continue()  # not one of ours, or its own layer
    endif()
    if(target IN_LIST allowed)
      list(APPEND used "${own}>${target}")
    else()
      string(APPEND violations
             "  ${source} includes ${header}: ${own} does not declare ${target}\n")
    endif()
  endforeach()
endforeach()

# Only the store's own SQLite files speak SQLite's C interface; the rest goes through the
# dialect (store/SqlDialect.h).
foreach(source IN LISTS sources)
  if(source MATCHES "^store/Sqlite[A-Za-z]*\\.cpp$")
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/src/${source}" engine REGEX "^#include <sqlite3\\.h>")
  if(engine)
    string(APPEND violations "  ${source} includes <sqlite3.h>\n")
  endif()
endforeach()

if(violations)
  message(FATAL_ERROR "Includes outside the declared layer graph or of the file engine:\n"
                      "${violations}")
endif()

# A declared edge no file uses directly is no error (the layer may need it only through a
# header of another), but worth a look when the graph is edited.
foreach(layer IN LISTS layers)
  layer_graph_depends(${layer} deps)
  foreach(dep IN LISTS deps)
    if(NOT "${layer}>${dep}" IN_LIST used)
      message(STATUS "Layering: ${layer} declares ${dep} but includes none of its headers")
    endif()
  endforeach()
endforeach()
list(LENGTH sources count)
message(STATUS "Layering: ${count} files, every include within the declared graph")
