#pragma once

#include "widgets/ModalScreen.h"

#include <array>

class QLabel;
class QPlainTextEdit;

namespace tembrel {

// The help screen: five topic labels on the left and, in one place on the
// right, either the help text of the chosen topic or one of the two
// annotated pictures of the game and results screens.
//
// Topic labels are dark red and turn dark blue under the mouse. The text
// area is the only control that takes the focus; Enter closes the screen
// even while it has it.
class frmHelp : public ModalScreen {
    Q_OBJECT

public:
    explicit frmHelp(QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void backgroundHovered() override;
    void rescaled(qreal scale) override;

private:
    void lblHelpClick(int index);
    void lblHelpMouseMove(int index);
    // Shows help text n (1 to 3) in the text area and hides both pictures;
    // any other n leaves the text as it is.
    void ShowHelpTopic(int n);
    void showPicture(QLabel *shown, QLabel *hidden);
    void setAllTopicsRed();
    void setTopicColour(int index, const QColor &colour);
    int topicIndexOf(const QObject *watched) const;

    std::array<QLabel *, 5> m_lblHelp{};
    QPlainTextEdit *m_txtHelpText;
    QLabel *m_imgHelpMain;
    QLabel *m_imgHelpResult;
    qreal m_pictureScale = 1.0;
};

} // namespace tembrel
