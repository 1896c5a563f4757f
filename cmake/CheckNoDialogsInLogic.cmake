# Fails when logic shows a message or asks a question itself. Logic returns outcomes with the
# message text and leaves the dialogs to the windows: only the */ui folders, the program shell
# (src/app) and the dialog service itself (core/DialogService) call ShowMessage, AskText or
# AskPassword, or use Qt's message and input boxes.
#
#   cmake -DSOURCE_DIR=<repository root> -P cmake/CheckNoDialogsInLogic.cmake

include(${CMAKE_CURRENT_LIST_DIR}/FileLines.cmake)

get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}/src" "${SOURCE_DIR}/src/*.h"
     "${SOURCE_DIR}/src/*.cpp")
list(FILTER sources EXCLUDE REGEX "^app/|/ui/|^core/DialogService\\.(h|cpp)$")

set(violations "")
foreach(source IN LISTS sources)
  FileLines("${SOURCE_DIR}/src/${source}" lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    # Comments may name the functions; calls may not.
    string(REGEX REPLACE "//.*$" "" code "${line}")
    if(code MATCHES "(^|[^A-Za-z0-9_])(ShowMessages?|AskText|AskPassword)[ \t]*\\("
       OR code MATCHES "QMessageBox|QInputDialog")
      string(STRIP "${code}" shown)
      FileLinesUnmask("${shown}" shown)
      string(APPEND violations "  ${source}:${number}: ${shown}\n")
    endif()
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "Logic that shows messages or asks itself (return an outcome and let "
                      "the window show it):\n${violations}")
endif()
list(LENGTH sources count)
message(STATUS "Dialogs: ${count} logic files, none shows a message itself")
