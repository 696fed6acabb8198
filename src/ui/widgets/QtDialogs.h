#pragma once

#include "Dialogs.h"

class QWidget;

namespace tembrel {

// Dialogs for the real program: every message box is a modal QMessageBox
// over the given screen, with the box's text, title, buttons and icon.
class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget *parent) : m_parent(parent) {}

    Answer show(const MessageBox &box) override;
    // The which-dart dialog belongs to the game screen, which overrides this;
    // elsewhere no checkout is asked about.
    int askNumberOfDarts(int restScore) override;

protected:
    QWidget *parent() const { return m_parent; }

private:
    QWidget *m_parent;
};

} // namespace tembrel
