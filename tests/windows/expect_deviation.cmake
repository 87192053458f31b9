# Runs check_gauge_library.cmake on a library built to fail it. Passes only
# when the checker fails and names the deviation given as EXPECTED.
#
#   cmake <the checker's -D arguments> -DEXPECTED=<text> -P expect_deviation.cmake

cmake_minimum_required(VERSION 3.25)

execute_process(
    COMMAND ${CMAKE_COMMAND}
        -DOBJDUMP=${OBJDUMP} -DLIBRARY=${LIBRARY} -DFORMAT=${FORMAT}
        -DEXPORTS=${EXPORTS} -DSAME_ADDRESS=${SAME_ADDRESS}
        -P ${CMAKE_CURRENT_LIST_DIR}/check_gauge_library.cmake
    OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE result)
message("${output}")

if(result EQUAL 0)
    message(FATAL_ERROR "the checker passed ${LIBRARY}, expected it to report: ${EXPECTED}")
endif()
string(FIND "${output}" "deviation: ${EXPECTED}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "the checker failed ${LIBRARY} without reporting: ${EXPECTED}")
endif()
