/*
 * Builds the dialog that asks how many of a turn's darts went at a double, and returns the answer
 * through ask. The constructor lays out a heading and four buttons for 0 to 3 once. ask stores the
 * counts and runs the dialog modally. Each showing then resets the answer, enables only the counts
 * that DoubleDartCounts allows and makes the likeliest button the default. A click or a digit key
 * goes to answer, which records the count and hides the dialog, and that ends exec.
 */
#include "screens/frmDoubleDarts.h"

#include "widgets/QuestionWindow.h"
#include "widgets/ScreenScale.h"
#include "widgets/ScreenWindow.h"
#include "widgets/WindowSize.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace tembrel {

using ScreenWindow::fromTwips;

frmDoubleDarts::frmDoubleDarts(QWidget *parent) : QDialog(parent)
{
    const QSize designSize = fromTwips(QSize(4215, 1740));
    setUpQuestion(this, "frmDoubleDarts", "Darts at a double", designSize);

    auto *lblKop = new QLabel("How many darts at a double?", this);
    lblKop->setObjectName("lblKop");
    lblKop->setGeometry(fromTwips(600, 120, 3015, 495));
    lblKop->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblKop->setWordWrap(true);
    ScreenWindow::setFontSize(lblKop, 9.75, true);

    // Buttons sit 800 twips apart from 600, so count 2 starts at 2200. The array index is the
    // count, which showEvent and keyPressEvent rely on when they look a button up by its count.
    for (int count = 0; count <= 3; ++count) {
        auto *button = new QPushButton(QString::number(count), this);
        button->setObjectName(QString("cmdCount%1").arg(count));
        button->setAccessibleName(count == 1 ? QStringLiteral("1 dart at a double")
                                             : QStringLiteral("%1 darts at a double").arg(count));
        button->setToolTip(QStringLiteral("Key %1").arg(count));
        button->setAutoDefault(true);
        button->setGeometry(fromTwips(600 + 800 * count, 840, 615, 615));
        ScreenWindow::setFontSize(button, 14, true);
        connect(button, &QPushButton::clicked, this, [this, count] { answer(count); });
        m_cmdCount[static_cast<std::size_t>(count)] = button;
    }

    m_layout = new ScreenScale(this, designSize);
    m_layout->takeDesign();
    WindowSize::open(this, designSize, WindowSize::FullScreen::Never);
}

int frmDoubleDarts::ask(const DoubleDartCounts &counts)
{
    m_counts = counts;
    exec();
    return m_answer;
}

void frmDoubleDarts::showEvent(QShowEvent *event)
{
    growWithOwner(this, *m_layout);
    // Reset on every showing because the dialog is reused, so a close without an answer makes ask
    // return -1 rather than the last turn's count.
    m_answer = -1;
    for (int count = 0; count <= 3; ++count)
        m_cmdCount[static_cast<std::size_t>(count)]->setEnabled(m_counts.allows(count));
    // Enter answers the likeliest count.
    QPushButton *likeliest = m_cmdCount.at(static_cast<std::size_t>(m_counts.likeliest()));
    likeliest->setDefault(true);
    likeliest->setFocus();
    QDialog::showEvent(event);
}

void frmDoubleDarts::keyPressEvent(QKeyEvent *event)
{
    // Key_0 to Key_3 have consecutive codes, so the key '2' gives 2. Any other key gives a value
    // outside 0..3 and falls through to QDialog.
    const int count = event->key() - Qt::Key_0;
    // KeypadModifier is accepted so the number pad's digits answer too. A digit whose count is not
    // allowed is swallowed rather than passed on.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (count >= 0 && count <= 3) {
            if (m_counts.allows(count))
                answer(count);
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

void frmDoubleDarts::answer(int count)
{
    m_answer = count;
    hide();
}

} // namespace tembrel
