# The close box of every window at every point of the flow, with real boxes.
tembrel_add_test(tst_CloseBoxes
    SOURCES tst_CloseBoxes.cpp ${PROJECT_SOURCE_DIR}/tests/match/ModalScript.cpp
            ${PROJECT_SOURCE_DIR}/tests/match/ModalScript.h
    LIBRARIES tembrel_ui tembrel_test_support tembrel_flow_fixture)
target_include_directories(tst_CloseBoxes PRIVATE ${PROJECT_SOURCE_DIR}/tests/match)
