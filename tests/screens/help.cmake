# Help and about screens: the help texts, the two screens, the help menu of
# the options screen and the annotated pictures.
tembrel_add_test(tst_HelpTexts SOURCES tst_HelpTexts.cpp ExpectedHelpTexts.h LIBRARIES tembrel_core)
tembrel_add_test(tst_frmHelp SOURCES tst_frmHelp.cpp ExpectedHelpTexts.h LIBRARIES tembrel_ui)
tembrel_add_test(tst_frmHelpAbout SOURCES tst_frmHelpAbout.cpp LIBRARIES tembrel_ui)
tembrel_add_test(tst_HelpPictures SOURCES tst_HelpPictures.cpp LIBRARIES tembrel_ui)
tembrel_add_test(tst_HelpMenu SOURCES tst_HelpMenu.cpp ExpectedHelpTexts.h LIBRARIES tembrel_ui)
