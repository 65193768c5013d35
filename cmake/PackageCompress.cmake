# Run by CPack between its install into the staging folder and the packing: compresses the
# manual page and the changelog the way Debian ships them, and drops the compiler's notes that
# stripping leaves in the program.
file(GLOB_RECURSE staged ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*)
list(FILTER staged INCLUDE REGEX "/man/man6/[^/]+\\.6$|/doc/blockgame/changelog$")
foreach(file IN LISTS staged)
  execute_process(COMMAND gzip -9nf ${file} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot compress ${file}")
  endif()
endforeach()
file(GLOB_RECURSE programs ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*)
list(FILTER programs INCLUDE REGEX "/bin/blockgame$")
foreach(program IN LISTS programs)
  execute_process(COMMAND objcopy --remove-section=.comment ${program}
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot strip the notes of ${program}")
  endif()
endforeach()
