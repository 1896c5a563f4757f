# Writes core/TextIds.h from the text table: one constant per text, named by the table's name
# column, so that code asks for GetText(Text::DocumentNumberTaken) instead of a bare number. The
# numbers stay the keys of the table. Run as a script at build time:
#   cmake -DTEXTS=<texts.tsv> -DOUTPUT=<TextIds.h> -P GenerateTextIds.cmake
cmake_minimum_required(VERSION 3.21)

include(${CMAKE_CURRENT_LIST_DIR}/FileLines.cmake)
FileLines("${TEXTS}" lines)
list(POP_FRONT lines header)
if(NOT header MATCHES "^number\tgerman\tenglish\tsection\tname$")
  message(FATAL_ERROR "${TEXTS}: unexpected header '${header}'")
endif()

set(body "")
set(seen "")
foreach(line IN LISTS lines)
  if(line STREQUAL "" OR line MATCHES "^#")
    continue()
  endif()
  if(NOT line MATCHES "^([0-9]+)\t([^\t]*)\t([^\t]*)\t[^\t]*\t([A-Za-z][A-Za-z0-9]*)$")
    message(FATAL_ERROR "${TEXTS}: a line without a number or a name: ${line}")
  endif()
  set(number "${CMAKE_MATCH_1}")
  set(name "${CMAKE_MATCH_4}")
  # The text stands in a comment: a backslash at its end would continue it onto the next line.
  FileLinesUnmask("${CMAKE_MATCH_3}" english)
  string(REPLACE "\\" "/" english "${english}")
  if(name IN_LIST seen)
    message(FATAL_ERROR "${TEXTS}: the name ${name} stands twice")
  endif()
  list(APPEND seen "${name}")
  string(LENGTH "${english}" length)
  if(length GREATER 60)
    string(SUBSTRING "${english}" 0 57 english)
    string(APPEND english "...")
  endif()
  string(APPEND body "constexpr int ${name} = ${number};  // ${english}\n")
endforeach()

set(text "#pragma once\n\n// Generated from the text table at build time: do not edit. The names of the texts that\n// GetText() fetches; each value is the text's number in the table.\n\n// clang-format off\nnamespace Text {\n${body}}  // namespace Text\n// clang-format on\n")
file(WRITE "${OUTPUT}.new" "${text}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
