# The random match driver: thousands of whole matches with the rules checked
# after every step (tests/support/RandomMatchDriver).
tembrel_add_test(tst_RandomMatches SOURCES tst_RandomMatches.cpp
    LIBRARIES tembrel_core tembrel_test_support)

# The monkey on the real game screen: thousands of random keys, pastes,
# clicks, ticks and close boxes, the rules checked after every one.
tembrel_add_test(tst_GameMonkey SOURCES tst_GameMonkey.cpp
    LIBRARIES tembrel_ui tembrel_test_support)

# A held Enter, a held Esc through the leg-end boxes, the longest match:
# real boxes and the real which-dart dialog on the game screen.
tembrel_add_test(tst_GameFaultPaths SOURCES tst_GameFaultPaths.cpp
    LIBRARIES tembrel_ui tembrel_test_support)
