# Compares the dynamic symbols that LIBRARY defines with the list generated from the table.
# Run as: cmake -DNM=nm -DLIBRARY=libblockgame.so -DEXPECTED=exported_symbols.txt -P check_exports.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY}
                OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot list the symbols of ${LIBRARY}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(actual "")
foreach(line IN LISTS lines)
  # "<address> <type> <name>"; the version node (type A) is not a symbol of ours.
  if(line MATCHES "^[0-9a-fA-F]+ ([A-Za-z]) (.+)$" AND NOT CMAKE_MATCH_1 STREQUAL "A")
    list(APPEND actual "${CMAKE_MATCH_2}")
  endif()
endforeach()
file(STRINGS ${EXPECTED} expected)
list(SORT actual)
list(SORT expected)
set(extra ${actual})
list(REMOVE_ITEM extra ${expected})
set(missing ${expected})
list(REMOVE_ITEM missing ${actual})
if(extra OR missing)
  string(REPLACE ";" "\n  " extra "${extra}")
  string(REPLACE ";" "\n  " missing "${missing}")
  message(FATAL_ERROR "libblockgame.so exports differ from host_interface.txt\n"
                      "exported but not in the table:\n  ${extra}\n"
                      "in the table but not exported:\n  ${missing}")
endif()
list(LENGTH actual count)
message(STATUS "libblockgame.so exports exactly the ${count} symbols of the table")
