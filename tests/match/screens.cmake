# The game screen and the which-dart dialog, driven as real widgets.
tembrel_add_test(tst_frmGame
    SOURCES tst_frmGame.cpp ModalScript.cpp ModalScript.h
    LIBRARIES tembrel_ui tembrel_test_support)
tembrel_add_test(tst_frmWichDart SOURCES tst_frmWichDart.cpp LIBRARIES tembrel_ui)
