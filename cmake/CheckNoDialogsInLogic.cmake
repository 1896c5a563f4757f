# Fails when logic shows a message or asks a question itself. Logic returns outcomes with the
# message text and leaves the dialogs to the windows: only the */ui folders, the program shell
# (src/app) and the dialog service itself (core/DialogService) call ShowMessage, AskText or
# AskPassword, or use Qt's message and input boxes.
#
#   cmake -DSOURCE_DIR=<repository root> -P cmake/CheckNoDialogsInLogic.cmake

get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}/src" "${SOURCE_DIR}/src/*.h"
     "${SOURCE_DIR}/src/*.cpp")
list(FILTER sources EXCLUDE REGEX "^app/|/ui/|^core/DialogService\\.(h|cpp)$")

set(violations "")
foreach(source IN LISTS sources)
  # One list entry per line: the characters that CMake's lists treat specially are masked.
  file(READ "${SOURCE_DIR}/src/${source}" content)
  string(REPLACE ";" "<semicolon>" content "${content}")
  string(REPLACE "[" "<bracket>" content "${content}")
  string(REPLACE "]" "</bracket>" content "${content}")
  string(REPLACE "\\" "<backslash>" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    # Comments may name the functions; calls may not.
    string(REGEX REPLACE "//.*$" "" code "${line}")
    if(code MATCHES "(^|[^A-Za-z0-9_])(ShowMessages?|AskText|AskPassword)[ \t]*\\("
       OR code MATCHES "QMessageBox|QInputDialog")
      string(STRIP "${code}" shown)
      string(REPLACE "<semicolon>" ";" shown "${shown}")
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
