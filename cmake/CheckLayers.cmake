# Fails when a source file includes a header of a layer above its own. The linker catches
# upward calls between the layer libraries; this catches header-only upward includes too.
# Also fails when a file outside the store's SQLite files includes the engine's C header.
#
#   cmake -DSOURCE_DIR=<repository root> -P cmake/CheckLayers.cmake
#
# Layers from the bottom: core, platform, store, clients, masterdata, documents, templates,
# accounting, analyses, exchange; then every */ui folder (windows may use each other's
# windows); app (start-up and the main window) on top. A layer includes its own and lower
# layers only; nothing includes app.

get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
set(layers core platform store clients masterdata documents templates accounting analyses
           exchange ui app)

# The layer of a path relative to src/ ("documents/ui/frmDokument.h" is ui).
function(layer_of path out)
  string(REGEX MATCH "^([a-z]+)/(ui/)?" m "${path}")
  set(top "${CMAKE_MATCH_1}")
  if(top STREQUAL "app")
    set(name app)
  elseif(CMAKE_MATCH_2)
    set(name ui)
  else()
    set(name "${top}")
  endif()
  list(FIND layers "${name}" rank)
  set(${out} "${rank}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}/src" "${SOURCE_DIR}/src/*.h"
     "${SOURCE_DIR}/src/*.cpp")
list(FILTER sources INCLUDE REGEX "/")  # main.cpp beside the folders is the program itself
set(violations "")
foreach(source IN LISTS sources)
  layer_of("${source}" own)
  if(own EQUAL -1)
    string(APPEND violations "  ${source}: folder is no known layer\n")
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/src/${source}" includes REGEX "^#include \"[a-z]+/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
    layer_of("${header}" target)
    if(target EQUAL -1)
      continue()  # not one of ours
    endif()
    if(target GREATER own)
      string(APPEND violations "  ${source} includes ${header}\n")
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
  message(FATAL_ERROR "Includes of a higher layer or of the file engine:\n${violations}")
endif()
list(LENGTH sources count)
message(STATUS "Layering: ${count} files, no upward include")
