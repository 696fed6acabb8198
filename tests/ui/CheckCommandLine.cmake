# Runs the program with --help, --version and mistakes on a terminal with no
# display, and checks what it prints and its exit code.
#   cmake -DPROGRAM=... -DVERSION=... -P CheckCommandLine.cmake

include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/RunAndCheck.cmake)

# arguments | exit code | standard output matches | standard error matches
set(cases
    "--version|0|^tembrel ${VERSION}\n$|^$"
    "-v|0|^tembrel ${VERSION}\n$|^$"
    "--help|0|^Usage: tembrel \\[options\\]\n.*--history <FILE>|^$"
    "--bogus|2|^$|^tembrel: Unknown option 'bogus'.\nTry 'tembrel --help'"
    "extra|2|^$|Unexpected argument 'extra'")

foreach(case IN LISTS cases)
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 arguments)
    list(GET fields 1 code)
    list(GET fields 2 out_pattern)
    list(GET fields 3 err_pattern)
    tembrel_run(result EXPECT ${code}
        COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                QT_QPA_PLATFORM=xcb ${PROGRAM} ${arguments})
    if(NOT result MATCHES "${out_pattern}")
        message(FATAL_ERROR "tembrel ${arguments}: standard output does not match '${out_pattern}':\n${result}")
    endif()
    if(NOT result_ERR MATCHES "${err_pattern}")
        message(FATAL_ERROR "tembrel ${arguments}: standard error does not match '${err_pattern}':\n${result_ERR}")
    endif()
    message(STATUS "tembrel ${arguments}: exit ${code}")
endforeach()
