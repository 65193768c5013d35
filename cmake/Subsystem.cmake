# blockgame_subsystem(NAME SOURCES src/... DEPS dep... PRIVATE_DEPS dep...) builds the listed
# sources into one library target whose public headers live in include/. Every source and every
# dependency the code uses is named here, so a missing file or an undeclared use fails the build.
function(blockgame_subsystem name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "blockgame_subsystem(${name}): unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT ARG_SOURCES)
    message(FATAL_ERROR "blockgame_subsystem(${name}): list its sources after SOURCES")
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include
                                     PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  blockgame_warnings(${name})
endfunction()

# blockgame_test(NAME SOURCES... DEPS ... LABELS layer [threads] [PLAIN]) adds a GoogleTest
# program registered with ctest. Every discovered test carries the LABELS: the layer it tests
# (rules, engine, host, services, app, game, stats, desktop, e2e, ...) and `threads` for the suites
# that cross threads, which the thread sanitizer run selects with `ctest -L threads`.
# PLAIN links GoogleTest's own main and nothing else of ours, for suites that must show their
# target stands alone.
function(blockgame_test name)
  cmake_parse_arguments(ARG "PLAIN" "" "SOURCES;DEPS;LABELS" ${ARGN})
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "blockgame_test(${name}): unknown arguments ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT ARG_LABELS)
    message(FATAL_ERROR "blockgame_test(${name}): give LABELS, at least the layer it tests")
  endif()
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
  # Discovery's PROPERTIES cannot carry a list (its script splits every argument), so each test
  # gets its layer there and the whole list from a script ctest reads right after the discovered
  # tests, over the list of their names that discovery leaves in ${name}_TESTS.
  list(GET ARG_LABELS 0 layer)
  # A cross build lists a suite's tests when ctest runs (under the emulator), never while building.
  if(CMAKE_CROSSCOMPILING)
    set(discovery PRE_TEST)
  else()
    set(discovery POST_BUILD)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 DISCOVERY_MODE ${discovery}
                       PROPERTIES LABELS ${layer})
  set(labels_script ${CMAKE_CURRENT_BINARY_DIR}/${name}_labels.cmake)
  file(WRITE ${labels_script}
       "if(${name}_TESTS)\n"
       "  set_tests_properties(\${${name}_TESTS} PROPERTIES LABELS \"${ARG_LABELS}\")\n"
       "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${labels_script})
  # The thread sanitizer run builds only the suites that cross threads (target threads_tests).
  if("threads" IN_LIST ARG_LABELS)
    if(NOT TARGET threads_tests)
      add_custom_target(threads_tests)
    endif()
    add_dependencies(threads_tests ${name})
  endif()
endfunction()
