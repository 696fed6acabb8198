# cmake -DSTARTUP=<tembrel-startup> -P CheckTembrelStartup.cmake
# Runs the start-up comparison for one round and checks what it prints: every
# program started and measured, Tembrel's ratios to both limits with their
# goals, a build compared with itself through --before, the table's rows for
# the performance report, and exit code 2 with the usage for bad arguments.
# No figure is judged: the machine may be slow or busy.

include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/RunAndCheck.cmake)

set(number "[0-9]+\\.[0-9]")
set(verdict "(met|missed)")

# The report, with this build as its own "before".
tembrel_run(report EXPECT 0 COMMAND ${STARTUP} --rounds 1 --platform offscreen --before ${STARTUP})
foreach(pattern
        "platform offscreen\n"
        "\n  bare QWidget 605 x 221 +${number} ms"
        "\n  plain form 605 x 240 +${number} ms"
        "\n  Tembrel, options screen +${number} ms"
        "\n  Tembrel before, options screen +${number} ms"
        "\n  ratio Tembrel / bare +${number}+\n  ratio Tembrel / form +${number}+ +\\(goal: at most 1.10: ${verdict}\\)\n  ratio before / bare +${number}+\n  ratio before / form +${number}+ +\\(goal: at most 1.10: ${verdict}\\)"
        "\n  ratio Tembrel / form +${number}+ +\\(goal: at most 1.05: ${verdict}\\)"
        "\n  plain form 605 x 240 +[1-9][0-9]\\.[0-9] MiB"
        "set-up to the first paint +${number}+ ms.*set-up to the first paint +${number}+ ms")
    if(NOT report MATCHES "${pattern}")
        message(FATAL_ERROR "the report lacks \"${pattern}\":\n${report}${report_ERR}")
    endif()
endforeach()

# The table's rows: figure, goal, measured, ratio, tab-separated; the form's
# ratios and the game screen carry a verdict.
tembrel_run(table EXPECT 0 COMMAND ${STARTUP} --rounds 1 --table)
tembrel_lines(rows "${table}")
list(LENGTH rows count)
if(NOT count EQUAL 6)
    message(FATAL_ERROR "expected 6 rows, got ${count}:\n${table}")
endif()
set(verdicts 0)
foreach(row IN LISTS rows)
    if(NOT row MATCHES "^[^\t]+ \\(offscreen\\)\t[^\t]+\t${number} (ms|MiB)[^\t]*\t[0-9]+\\.[0-9][0-9][^\t]*$")
        message(FATAL_ERROR "malformed row: ${row}")
    endif()
    if(row MATCHES ": (met|\\*\\*missed\\*\\*)$")
        math(EXPR verdicts "${verdicts} + 1")
    endif()
endforeach()
if(NOT verdicts EQUAL 4)
    message(FATAL_ERROR "expected 4 rows with a verdict, got ${verdicts}:\n${table}")
endif()

foreach(bad "--rounds;0" "--rounds;x" "--rounds" "--before;/nonexistent/tembrel-startup" "--bogus")
    tembrel_run(out EXPECT 2 COMMAND ${STARTUP} ${bad})
    if(NOT out_ERR MATCHES "^tembrel-startup: .+\n\nUsage: tembrel-startup")
        message(FATAL_ERROR "'${bad}' gave no message and usage: ${out_ERR}")
    endif()
endforeach()

message(STATUS "tembrel-startup: report, table and arguments as expected")
