# Copies the seed databases, the list layouts and the sample client's document templates into
# the data directory. Mand.mdb, Mand_1.mdb, the layouts and the templates hold the user's data
# once the program has run, so they are copied only when missing (any letter case); the English
# seeds are plain seeds and follow their sources.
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
foreach(name Kunden.grd Artikel.grd)
  string(TOLOWER ${name} lower)
  list(FIND existing_lower ${lower} found)
  if(found EQUAL -1)
    file(COPY ${SHIPPED_DIR}/${name} DESTINATION ${DATA_DIR})
  endif()
endforeach()
foreach(name mandeng.mdb mand_1eng.mdb)
  file(COPY_FILE ${SEED_DIR}/${name} ${DATA_DIR}/${name} ONLY_IF_DIFFERENT)
endforeach()

# The template folder of the sample client, however its name is spelled; each template that the
# folder does not hold yet arrives, edited templates stay as they are.
set(template_dir ${DATA_DIR}/Mand_1.tpl)
list(FIND existing_lower mand_1.tpl found)
if(NOT found EQUAL -1)
  list(GET existing ${found} template_name)
  set(template_dir ${DATA_DIR}/${template_name})
endif()
file(MAKE_DIRECTORY ${template_dir})
file(GLOB present_templates RELATIVE ${template_dir} ${template_dir}/*)
string(TOLOWER "${present_templates}" present_lower)
# The templates and the sample client's logo.
file(GLOB seed_templates RELATIVE ${SEED_DIR}/Mand_1.tpl ${SEED_DIR}/Mand_1.tpl/*.rtf
     ${SEED_DIR}/Mand_1.tpl/*.png)
foreach(name ${seed_templates})
  string(TOLOWER "${name}" lower)
  list(FIND present_lower "${lower}" found)
  if(found EQUAL -1)
    file(COPY "${SEED_DIR}/Mand_1.tpl/${name}" DESTINATION "${template_dir}")
  endif()
endforeach()
