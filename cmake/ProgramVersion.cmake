# Writes the program's version source at build time, so --version names the revision that was
# built and not the one that was configured. configure_file leaves an unchanged file alone, so
# nothing recompiles when the revision stays the same.
#
# cmake -DSOURCE_DIR=... -DTEMPLATE=... -DOUTPUT=... -DPROJECT_NAME=... -DPROJECT_VERSION=...
#       -DBLOCKGAME_APP_ID=... -P ProgramVersion.cmake
set(BLOCKGAME_GIT_REVISION "")
find_program(GIT_PROGRAM git)
if(GIT_PROGRAM)
  execute_process(
    COMMAND ${GIT_PROGRAM} -C ${SOURCE_DIR} rev-parse --short=12 HEAD
    OUTPUT_VARIABLE revision
    RESULT_VARIABLE failed
    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT failed AND revision)
    set(BLOCKGAME_GIT_REVISION "${revision}")
    # Local changes on top of the revision.
    execute_process(
      COMMAND ${GIT_PROGRAM} -C ${SOURCE_DIR} status --porcelain --untracked-files=no
      OUTPUT_VARIABLE changes
      RESULT_VARIABLE failed
      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(NOT failed AND changes)
      string(APPEND BLOCKGAME_GIT_REVISION "-modified")
    endif()
  endif()
endif()
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
