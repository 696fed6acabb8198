# tembrel_run(<var> [EXPECT <code>] COMMAND <command> [<arg>...])
#
# For cmake -P scripts. Runs the command and sets <var> to what it wrote to
# standard output, <var>_ERR to its standard error and <var>_RC to its exit
# code. With EXPECT, the script stops with FATAL_ERROR, showing the command
# and both outputs, when the command exits with another code.
function(tembrel_run var)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "EXPECT" "COMMAND")
    execute_process(COMMAND ${ARG_COMMAND}
        OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
    if(DEFINED ARG_EXPECT AND NOT rc EQUAL ARG_EXPECT)
        list(JOIN ARG_COMMAND " " command)
        message(FATAL_ERROR "'${command}' exited with ${rc}, not ${ARG_EXPECT}\n${out}${err}")
    endif()
    set(${var} "${out}" PARENT_SCOPE)
    set(${var}_ERR "${err}" PARENT_SCOPE)
    set(${var}_RC "${rc}" PARENT_SCOPE)
endfunction()

# tembrel_lines(<var> <text>)
#
# Sets <var> to the lines of text as a list, without the final newline.
function(tembrel_lines var text)
    string(REGEX REPLACE "\n$" "" body "${text}")
    string(REPLACE "\n" ";" lines "${body}")
    set(${var} "${lines}" PARENT_SCOPE)
endfunction()
