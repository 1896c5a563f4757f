# The declared graph of the layers: which layer may use which. src/CMakeLists.txt declares it
# (invoice_layer) and links each layer library with exactly the layers it names; the tests link
# by it; cmake/CheckLayers.cmake fails on an include the graph does not allow. A layer is a logic
# folder of src/, "ui" (every */ui folder: the windows) or "app" (src/app: the program shell).
#
# The check runs as a script and has no project; it reads the graph from the file that
# layer_graph_write leaves in the build folder at configure time.

# Records the direct edges of `layer` (the remaining arguments).
function(layer_graph_add layer)
  set_property(GLOBAL APPEND PROPERTY INVOICE_LAYERS ${layer})
  set_property(GLOBAL PROPERTY INVOICE_LAYER_DEPENDS_${layer} ${ARGN})
endfunction()

# The declared layers, in the order of their declaration.
function(layer_graph_layers out)
  get_property(layers GLOBAL PROPERTY INVOICE_LAYERS)
  set(${out} ${layers} PARENT_SCOPE)
endfunction()

function(layer_graph_depends layer out)
  get_property(deps GLOBAL PROPERTY INVOICE_LAYER_DEPENDS_${layer})
  set(${out} ${deps} PARENT_SCOPE)
endfunction()

# Every layer that `layer` reaches through declared edges, directly or through other layers,
# `layer` itself first.
function(layer_graph_reach layer out)
  set(reached ${layer})
  set(todo ${layer})
  while(todo)
    list(POP_FRONT todo current)
    get_property(deps GLOBAL PROPERTY INVOICE_LAYER_DEPENDS_${current})
    foreach(dep IN LISTS deps)
      if(NOT dep IN_LIST reached)
        list(APPEND reached ${dep})
        list(APPEND todo ${dep})
      endif()
    endforeach()
  endwhile()
  set(${out} ${reached} PARENT_SCOPE)
endfunction()

# Writes the declared graph to `file` as layer_graph_add() calls (rewritten only when it changed).
function(layer_graph_write file)
  get_property(layers GLOBAL PROPERTY INVOICE_LAYERS)
  set(text "# Written at configure time from the invoice_layer() declarations in src/CMakeLists.txt.\n")
  foreach(layer IN LISTS layers)
    get_property(deps GLOBAL PROPERTY INVOICE_LAYER_DEPENDS_${layer})
    list(JOIN deps " " deps)
    string(STRIP "layer_graph_add(${layer} ${deps}" line)
    string(APPEND text "${line})\n")
  endforeach()
  file(CONFIGURE OUTPUT "${file}" CONTENT "${text}" @ONLY)
endfunction()
