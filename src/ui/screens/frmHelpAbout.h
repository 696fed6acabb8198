#pragma once

#include "widgets/ModalScreen.h"

namespace tembrel {

// The about screen: the program's title and a contact line.
class frmHelpAbout : public ModalScreen {
    Q_OBJECT

public:
    explicit frmHelpAbout(QWidget *parent = nullptr);

    static QString title();
    static QString contactLine();
};

} // namespace tembrel
