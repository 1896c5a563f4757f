# Reading a text file line by line in a CMake script. CMake's lists split at semicolons and
# keep what stands between unbalanced brackets together, and backslashes escape, so these are
# masked: ";" as <semicolon>, "[" and "]" as <bracket> and </bracket>, "\" as <backslash>.
# FileLinesUnmask gives a masked line back as it was written.

# The lines of `path` (masked) into the list `out`, one entry per line.
function(FileLines path out)
  file(READ "${path}" content)
  string(REPLACE ";" "<semicolon>" content "${content}")
  string(REPLACE "[" "<bracket>" content "${content}")
  string(REPLACE "]" "</bracket>" content "${content}")
  string(REPLACE "\\" "<backslash>" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# A masked line `line` as the file holds it, into `out`.
function(FileLinesUnmask line out)
  string(REPLACE "<semicolon>" ";" line "${line}")
  string(REPLACE "<bracket>" "[" line "${line}")
  string(REPLACE "</bracket>" "]" line "${line}")
  string(REPLACE "<backslash>" "\\" line "${line}")
  set(${out} "${line}" PARENT_SCOPE)
endfunction()
