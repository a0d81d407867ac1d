# The data sets' names, read from the header the programs take them from
# (src/common/file_names.h), for the build, the scripts and the page:
#   POP_CATALOGUE_LANGUAGES, POP_CATALOGUE_FILES  the catalogue of each language
#   POP_DATA_FILES        the files of every data set (the catalogues first)
#   POP_BASE_YEARS        the base years, the default first
#   POP_BASE_FOLDER_<Y>   the data set's folder of year Y (empty: the files' folder)
#   POP_REFERENCE_FILE, POP_UN_ASSUMPTIONS_FILE  the UN's files (--onu)
# Included by the build (pop_read_data_sets, pop_write_data_sets), or run as a
# script by scripts/lib.sh: cmake -P cmake/data_sets.cmake prints the names as
# lines of the shell.

# pop_read_data_sets(HEADER): sets the variables above in the caller's scope.
function(pop_read_data_sets header)
  file(READ ${header} text)
  # A table's rows: from "std::array<TYPE, SIZE> NAME = {{" to "}};", one
  # {"...", "..."} each, as many as its size says.
  function(pop_table_rows name out)
    if(NOT text MATCHES "std::array<[A-Za-z]+, ([0-9]+)> ${name} = {{([^;]*)}};")
      message(FATAL_ERROR "no table ${name} in ${header}")
    endif()
    set(size ${CMAKE_MATCH_1})
    string(REGEX MATCHALL "{\"[^\"]*\", \"[^\"]*\"}" rows "${CMAKE_MATCH_2}")
    list(LENGTH rows count)
    if(NOT count EQUAL size)
      message(FATAL_ERROR "${header}: ${count} rows of ${name} read, the table has ${size}; "
                          "write each row as {\"...\", \"...\"},")
    endif()
    set(${out} "${rows}" PARENT_SCOPE)
  endfunction()
  function(pop_header_name id out)
    if(NOT text MATCHES "const char\\* ${id} = \"([^\"]+)\";")
      message(FATAL_ERROR "no file name ${id} in ${header}")
    endif()
    set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
  endfunction()

  pop_table_rows(Catalogues catalogue_rows)
  set(languages)
  set(catalogues)
  foreach(row ${catalogue_rows})
    string(REGEX MATCH "{\"([^\"]*)\", \"([^\"]*)\"}" row "${row}")
    list(APPEND languages ${CMAKE_MATCH_1})
    list(APPEND catalogues ${CMAKE_MATCH_2})
  endforeach()
  set(data ${catalogues})
  foreach(id Population WomenLifeTable MenLifeTable)
    pop_header_name(${id} name)
    list(APPEND data ${name})
  endforeach()

  pop_table_rows(DataSets set_rows)
  set(years)
  foreach(row ${set_rows})
    string(REGEX MATCH "{\"([^\"]*)\", \"([^\"]*)\"}" row "${row}")
    list(APPEND years ${CMAKE_MATCH_1})
    set(POP_BASE_FOLDER_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}" PARENT_SCOPE)
  endforeach()
  if(NOT languages OR NOT years)
    message(FATAL_ERROR "an empty table in ${header}")
  endif()

  pop_header_name(Reference reference)
  pop_header_name(UnAssumptions assumptions)
  set(POP_CATALOGUE_LANGUAGES ${languages} PARENT_SCOPE)
  set(POP_CATALOGUE_FILES ${catalogues} PARENT_SCOPE)
  set(POP_DATA_FILES ${data} PARENT_SCOPE)
  set(POP_BASE_YEARS ${years} PARENT_SCOPE)
  set(POP_REFERENCE_FILE ${reference} PARENT_SCOPE)
  set(POP_UN_ASSUMPTIONS_FILE ${assumptions} PARENT_SCOPE)
endfunction()

# pop_data_sets_json(OUT): the names as JSON, for the page's assembly.
function(pop_data_sets_json out)
  set(catalogues)
  foreach(language file IN ZIP_LISTS POP_CATALOGUE_LANGUAGES POP_CATALOGUE_FILES)
    list(APPEND catalogues "{\"language\": \"${language}\", \"file\": \"${file}\"}")
  endforeach()
  set(years)
  foreach(year ${POP_BASE_YEARS})
    list(APPEND years "{\"year\": \"${year}\", \"folder\": \"${POP_BASE_FOLDER_${year}}\"}")
  endforeach()
  list(JOIN catalogues ",\n    " catalogues)
  list(JOIN years ",\n    " years)
  list(JOIN POP_DATA_FILES "\", \"" data)
  set(${out} "{\n  \"catalogues\": [\n    ${catalogues}\n  ],\n  \"dataFiles\": [\"${data}\"],\n  \"baseYears\": [\n    ${years}\n  ],\n  \"reference\": \"${POP_REFERENCE_FILE}\",\n  \"unAssumptions\": \"${POP_UN_ASSUMPTIONS_FILE}\"\n}\n" PARENT_SCOPE)
endfunction()

# pop_data_sets_shell(OUT): the names as lines of the shell.
function(pop_data_sets_shell out)
  list(JOIN POP_DATA_FILES " " data)
  list(JOIN POP_BASE_YEARS " " years)
  set(folders)
  foreach(year ${POP_BASE_YEARS})
    list(APPEND folders "'${POP_BASE_FOLDER_${year}}'")
  endforeach()
  list(JOIN folders " " folders)
  set(${out} "DATA_FILES=(${data})\nBASE_YEARS=(${years})\nBASE_FOLDERS=(${folders})\nUN_FILES=(${POP_REFERENCE_FILE} ${POP_UN_ASSUMPTIONS_FILE})\n" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  # Run with -P: print the shell lines.
  get_filename_component(root ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)
  pop_read_data_sets(${root}/src/common/file_names.h)
  pop_data_sets_shell(lines)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo_append "${lines}")
endif()
