# pop_fuzz_targets(OUT): the lines of tests/fuzz/targets.txt as "name;entry;all"
# triples flattened into one list (name, entry, all, name, entry, all...).
function(pop_fuzz_targets out)
  file(STRINGS ${CMAKE_SOURCE_DIR}/tests/fuzz/targets.txt lines REGEX "^[a-z]")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${CMAKE_SOURCE_DIR}/tests/fuzz/targets.txt)
  set(result "")
  foreach(line ${lines})
    string(REGEX REPLACE " +" ";" fields "${line}")
    list(LENGTH fields count)
    if(NOT count EQUAL 3)
      message(FATAL_ERROR "tests/fuzz/targets.txt: bad line '${line}'")
    endif()
    list(APPEND result ${fields})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()
