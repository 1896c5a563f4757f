# How the tests link: each with the library of its layer (tests/<layer>), not with the whole
# program, so a test builds as soon as its layer has and cannot call into a layer above it.
include(${CMAKE_CURRENT_LIST_DIR}/LayerGraph.cmake)

# A part of tests/support: the files given, linked with what their highest layer needs. A test
# links the parts whose headers it includes.
# test_support_part(<layer> FILES <support file names without extension> LINKS <libraries>)
function(test_support_part layer)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FILES;LINKS")
  set(sources "")
  foreach(file IN LISTS arg_FILES)
    file(GLOB found ${CMAKE_CURRENT_SOURCE_DIR}/support/${file}.h
                    ${CMAKE_CURRENT_SOURCE_DIR}/support/${file}.cpp)
    list(APPEND sources ${found})
    set(SUPPORT_PART_${file} test_support_${layer} PARENT_SCOPE)
  endforeach()
  add_library(test_support_${layer} STATIC ${sources})
  target_link_libraries(test_support_${layer} PUBLIC ${arg_LINKS})
endfunction()

# The libraries of a test: its folder's layer; the windows when it includes a window, the
# program shell when it includes the shell or starts the sample installation; and the support
# parts it includes.
function(test_libraries src out)
  get_filename_component(folder ${src} DIRECTORY)
  get_filename_component(layer ${folder} NAME)
  layer_graph_layers(layers)
  if(NOT layer IN_LIST layers)
    message(FATAL_ERROR "${src}: tests/${layer} is no declared layer")
  endif()
  file(STRINGS ${src} includes REGEX "^#include \"[a-z]+/")
  set(parts "")
  foreach(line IN LISTS includes)
    if(line MATCHES "^#include \"support/([A-Za-z]+)\\.h\"")
      list(APPEND parts ${SUPPORT_PART_${CMAKE_MATCH_1}})
    elseif(line MATCHES "^#include \"app/")
      set(layer app)
    elseif(line MATCHES "^#include \"[a-z]+/ui/" AND NOT layer STREQUAL "app")
      set(layer ui)
    endif()
  endforeach()
  if(test_support_app IN_LIST parts)
    set(layer app)
  endif()
  # Every test may use the test folders' paths (TEST_SOURCE_DIR and the others).
  set(${out} invoice_${layer} test_support_core ${parts} PARENT_SCOPE)
endfunction()
