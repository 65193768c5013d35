# blockgame_subsystem(NAME DEPS dep...) builds the folder's src/*.cpp into one library target whose
# public headers live in include/. Globbing keeps parallel work on a folder from colliding in here.
function(blockgame_subsystem name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  if(NOT sources)
    # A folder with headers only so far.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/include)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include
                                     PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  blockgame_warnings(${name})
endfunction()

# blockgame_test(NAME SOURCES... DEPS ... [LABEL label] [PLAIN]) adds a GoogleTest program
# registered with ctest, its tests carrying LABEL (ctest -L). PLAIN links GoogleTest's own main
# and nothing else of ours, for suites that must show their target stands alone.
function(blockgame_test name)
  cmake_parse_arguments(ARG "PLAIN" "LABEL" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_PLAIN)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest_main)
  else()
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} blockgame_test_main GTest::gtest GTest::gmock
                                          Threads::Threads)
  endif()
  blockgame_warnings(${name})
  include(GoogleTest)
  # The environment (headless SDL, the build's resources) is set by tests/test_main.cpp.
  if(ARG_LABEL)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${ARG_LABEL})
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
