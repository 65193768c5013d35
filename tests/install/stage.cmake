# The install tests' fixture: a fresh `cmake --install` into STAGE/prefix and the .deb into
# STAGE/package, both from the build in BUILD_DIR.
# cmake -DBUILD_DIR=... -DSTAGE=... -DCPACK=... -P stage.cmake
file(REMOVE_RECURSE ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${STAGE}/prefix
                OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cmake --install failed")
endif()
execute_process(COMMAND ${CPACK} -G DEB -B ${STAGE}/package --config ${BUILD_DIR}/CPackConfig.cmake
                WORKING_DIRECTORY ${BUILD_DIR} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cpack -G DEB failed")
endif()
