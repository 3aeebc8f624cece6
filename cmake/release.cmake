# Packs the release zip: the program and its installation data, laid out as
# the program expects them beside it, and nothing else. Run by the build:
#   cmake -DEXE=... -DDATA_DIR=... -DSTAGE=... -DZIP=... -P release.cmake
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE})
# Dot files only keep empty folders in the repository; the folders stay.
file(COPY ${DATA_DIR}/ DESTINATION ${STAGE} PATTERN ".*" EXCLUDE)
file(COPY ${EXE} DESTINATION ${STAGE})
file(GLOB entries RELATIVE ${STAGE} ${STAGE}/*)
file(REMOVE ${ZIP})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip ${entries}
                WORKING_DIRECTORY ${STAGE} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "could not write ${ZIP}")
endif()
