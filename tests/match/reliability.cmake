# The random match driver: thousands of whole matches with the rules checked
# after every step (tests/support/RandomMatchDriver).
tembrel_add_test(tst_RandomMatches SOURCES tst_RandomMatches.cpp
    LIBRARIES tembrel_core tembrel_test_support)
