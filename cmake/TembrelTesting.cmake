# tembrel_add_test(<name> SOURCES <files...> LIBRARIES <targets...>)
#
# Builds one Qt Test executable into bin/ and registers it with CTest. Every
# test runs headless on Qt's offscreen platform, so no display is needed.
function(tembrel_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} Qt6::Test)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
