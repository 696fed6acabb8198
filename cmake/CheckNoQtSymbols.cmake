# cmake -DLIBRARY=<archive> -P CheckNoQtSymbols.cmake
# Fails when the archive defines or references any Qt symbol.
include(${CMAKE_CURRENT_LIST_DIR}/RunAndCheck.cmake)

tembrel_run(symbols EXPECT 0 COMMAND nm -C ${LIBRARY})
# A Qt class as a whole word (SQLite:: is not one), Qt's own functions, its data.
string(REGEX MATCHALL "[^\n]*([^A-Za-z0-9_]Q[A-Z][A-Za-z]+::|qt_[a-z]|QArrayData)[^\n]*"
       qt_symbols "${symbols}")
if(qt_symbols)
    list(JOIN qt_symbols "\n" listing)
    message(FATAL_ERROR "${LIBRARY} uses Qt:\n${listing}")
endif()
message(STATUS "${LIBRARY}: no Qt symbol")
