# The fuzzing build: every library gets libFuzzer's coverage instrumentation and the address and
# undefined-behaviour sanitizers, and fuzz/ links one harness per parser with libFuzzer's main.
if(BLOCKGAME_BUILD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR
      "BLOCKGAME_BUILD_FUZZ needs clang, whose libFuzzer the harnesses link with, but the C++ "
      "compiler is ${CMAKE_CXX_COMPILER_ID} (${CMAKE_CXX_COMPILER}). Use the fuzz preset "
      "(cmake --preset fuzz) or configure a fresh build directory with CC=clang CXX=clang++.")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined
                      -fsanitize-ignorelist=${CMAKE_CURRENT_LIST_DIR}/fuzz_ignorelist.txt)
  add_link_options(-fsanitize=address,undefined)
endif()
