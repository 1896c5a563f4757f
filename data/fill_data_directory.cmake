# Copies the seed databases into the data directory. Mand.mdb and Mand_1.mdb hold the user's
# data once the program has run, so they are copied only when missing (any letter case); the
# English seeds are plain seeds and follow their sources.
file(MAKE_DIRECTORY ${DATA_DIR})
file(GLOB existing RELATIVE ${DATA_DIR} ${DATA_DIR}/*)
string(TOLOWER "${existing}" existing_lower)
foreach(name Mand.mdb Mand_1.mdb)
  string(TOLOWER ${name} lower)
  list(FIND existing_lower ${lower} found)
  if(found EQUAL -1)
    file(COPY ${SEED_DIR}/${name} DESTINATION ${DATA_DIR})
  endif()
endforeach()
foreach(name mandeng.mdb mand_1eng.mdb)
  file(COPY_FILE ${SEED_DIR}/${name} ${DATA_DIR}/${name} ONLY_IF_DIFFERENT)
endforeach()
