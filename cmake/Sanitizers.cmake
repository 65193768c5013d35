if(BLOCKGAME_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # scripts/test has ccache leave the list's path out of its hash (CCACHE_IGNOREOPTIONS), so
    # another checkout's build finds the same objects; the list's content reaches the hash
    # through the definition instead.
    set(ignore_list ${CMAKE_CURRENT_LIST_DIR}/sanitize_ignore.txt)
    file(SHA256 ${ignore_list} ignore_list_hash)
    string(SUBSTRING ${ignore_list_hash} 0 16 ignore_list_hash)
    add_compile_options(-fsanitize-ignorelist=${ignore_list}
                        -DBLOCKGAME_SANITIZE_IGNORE_LIST=${ignore_list_hash})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ignore_list})
  endif()
endif()
if(BLOCKGAME_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
