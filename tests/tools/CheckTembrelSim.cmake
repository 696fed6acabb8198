# cmake -DSIM=<tembrel-sim> -P CheckTembrelSim.cmake
# Runs the calibration tool with few legs and checks what it prints: the
# table's shape, numbers that make sense, the same figures for a seed on any
# number of threads, and the exit code 2 with the usage for each bad argument.

include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/RunAndCheck.cmake)

# Tab-separated, all ten levels.
tembrel_run(tsv EXPECT 0 COMMAND ${SIM} --legs 300 --seed 7 --tsv)
if(NOT tsv_ERR STREQUAL "")
    message(FATAL_ERROR "stderr is not a terminal, yet it got: ${tsv_ERR}")
endif()
tembrel_lines(lines "${tsv}")
list(LENGTH lines count)
if(NOT count EQUAL 11)
    message(FATAL_ERROR "expected a header and 10 lines, got ${count}:\n${tsv}")
endif()
list(GET lines 0 header)
if(NOT header STREQUAL "level\tlegs\tdarts_per_leg\tthree_dart_average\tmin_darts\tmax_darts")
    message(FATAL_ERROR "wrong header: ${header}")
endif()
set(expected_level 1)
foreach(index RANGE 1 10)
    list(GET lines ${index} line)
    if(NOT line MATCHES "^([0-9]+)\t300\t([0-9]+\\.[0-9][0-9])\t([0-9]+\\.[0-9][0-9])\t([0-9]+)\t([0-9]+)$")
        message(FATAL_ERROR "malformed line: ${line}")
    endif()
    set(level ${CMAKE_MATCH_1})
    set(mean ${CMAKE_MATCH_2})
    set(average ${CMAKE_MATCH_3})
    set(shortest ${CMAKE_MATCH_4})
    set(longest ${CMAKE_MATCH_5})
    if(NOT level EQUAL expected_level)
        message(FATAL_ERROR "expected level ${expected_level}: ${line}")
    endif()
    math(EXPR expected_level "${expected_level} + 1")
    # No leg from 501 is shorter than 9 darts, and the mean lies between
    # the shortest and the longest leg.
    if(shortest LESS 9 OR mean LESS shortest OR mean GREATER longest)
        message(FATAL_ERROR "numbers out of order: ${line}")
    endif()
    # Every leg scores 501 points, so the average follows from the mean.
    string(REPLACE "." "" mean_digits "${mean}")
    string(REPLACE "." "" average_digits "${average}")
    # average * mean / 100 / 100 must be close to 3 * 501 = 1503.
    math(EXPR product "${average_digits} * ${mean_digits} / 10000")
    if(product LESS 1500 OR product GREATER 1506)
        message(FATAL_ERROR "average and darts per leg do not match 501 points: ${line}")
    endif()
    if(level EQUAL 10)
        set(level10_line "${line}")
    endif()
endforeach()

# The same seed gives the same output, however many threads play: more
# threads than the levels' chunks of legs, and chunks split over uneven
# numbers of threads, the last chunk of each level a short one.
tembrel_run(again EXPECT 0 COMMAND ${SIM} --legs 300 --seed 7 --tsv --threads 16)
if(NOT again STREQUAL tsv)
    message(FATAL_ERROR "the same seed gave different output:\n${tsv}\n---\n${again}")
endif()
tembrel_run(one EXPECT 0 COMMAND ${SIM} --legs 2100 --start 170 --seed 11 --tsv --threads 1)
foreach(threads 2 3)
    tembrel_run(many EXPECT 0 COMMAND ${SIM} --legs 2100 --start 170 --seed 11 --tsv --threads ${threads})
    if(NOT many STREQUAL one)
        message(FATAL_ERROR "${threads} threads gave other figures than one:\n${one}\n---\n${many}")
    endif()
endforeach()
if(NOT one MATCHES "\n1\t2100\t" OR NOT one MATCHES "\n10\t2100\t")
    message(FATAL_ERROR "not every leg was counted:\n${one}")
endif()
tembrel_run(alone EXPECT 0 COMMAND ${SIM} --legs 300 --seed 7 --tsv --level 10)
if(NOT alone STREQUAL "level\tlegs\tdarts_per_leg\tthree_dart_average\tmin_darts\tmax_darts\n${level10_line}\n")
    message(FATAL_ERROR "level 10 alone differs from its line in the full run:\n${alone}")
endif()

# The plain table, with the level captions.
tembrel_run(plain EXPECT 0 COMMAND ${SIM} --legs=50 --seed=3 --start 170 --level 4)
if(NOT plain MATCHES "50 legs from 170 per level, seed 3"
   OR NOT plain MATCHES "\n4 - Normal +50 +[0-9]+\\.[0-9][0-9] +[0-9]+\\.[0-9][0-9] +[0-9]+ +[0-9]+\n$")
    message(FATAL_ERROR "unexpected plain output:\n${plain}")
endif()

tembrel_run(help EXPECT 0 COMMAND ${SIM} --help)
if(NOT help MATCHES "^Usage: tembrel-sim")
    message(FATAL_ERROR "--help:\n${help}")
endif()

foreach(bad "--legs;0" "--legs;ten" "--legs" "--start;500" "--level;11" "--level;0"
            "--seed;-1" "--seed;x" "--threads;0" "--threads;1025" "--threads;two" "--bogus"
            "extra")
    tembrel_run(out EXPECT 2 COMMAND ${SIM} ${bad})
    if(NOT out_ERR MATCHES "^tembrel-sim: .+\n\nUsage: tembrel-sim")
        message(FATAL_ERROR "'${bad}' gave no message and usage: ${out_ERR}")
    endif()
    if(NOT out STREQUAL "")
        message(FATAL_ERROR "'${bad}' printed a table: ${out}")
    endif()
endforeach()

message(STATUS "tembrel-sim: output and arguments as expected")
