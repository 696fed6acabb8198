# cmake -DLIBRARY=<archive> -P CheckNoQtSymbols.cmake
# Fails when the archive defines or references any Qt symbol.
execute_process(COMMAND nm -C ${LIBRARY} OUTPUT_VARIABLE symbols RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]*(Q[A-Z][A-Za-z]+::|qt_[a-z]|QArrayData)[^\n]*" qt_symbols "${symbols}")
if(qt_symbols)
    list(JOIN qt_symbols "\n" listing)
    message(FATAL_ERROR "${LIBRARY} uses Qt:\n${listing}")
endif()
message(STATUS "${LIBRARY}: no Qt symbol")
