/*
 * Builds the dialog that asks how many darts a claimed checkout took: a heading, a text button at
 * index 0 that withdraws the claim, and three picture buttons for 1 to 3 darts. ask() stores the
 * rest and runs exec(); each button click stores its count and hides the dialog, which ends exec()
 * and lets ask() return the stored count. showEvent() resets the answer to 3, enables only the
 * counts WhichDartRule offers for the stored rest, and focuses the smallest offered count. A scale
 * change redraws the three icons at the new scale.
 */
#include "screens/frmWichDart.h"

#include "artwork/Artwork.h"
#include "match/WhichDartRule.h"
#include "widgets/QuestionWindow.h"
#include "widgets/ScreenScale.h"
#include "widgets/ScreenWindow.h"
#include "widgets/WindowSize.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace tembrel {

using ScreenWindow::fromTwips;

frmWichDart::frmWichDart(QWidget *parent) : QDialog(parent)
{
    const QSize designSize = fromTwips(QSize(4215, 2445));
    setUpQuestion(this, "frmWichDart", "Wich dart", designSize);

    m_lblKop = new QLabel("How many darts did you use for the check ?", this);
    m_lblKop->setObjectName("lblKop");
    m_lblKop->setGeometry(fromTwips(600, 120, 3015, 495));
    m_lblKop->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_lblKop->setWordWrap(true);
    ScreenWindow::setFontSize(m_lblKop, 9.75, true);

    static constexpr std::array<int, 4> lefts{600, 600, 1800, 3000};
    static constexpr std::array<const char *, 4> accessible{"Sorry, no check", "1 dart", "2 darts",
                                                            "3 darts"};
    static constexpr std::array<const char *, 4> described{
        "The score did not finish the leg; it stays in the entry box to be corrected",
        "The check took 1 dart", "The check took 2 darts", "The check took 3 darts"};
    // Index 0 is the wide text button below the row; 1 to 3 are square picture buttons side by
    // side at lefts[k], so lefts[0] is never read.
    for (int k = 0; k <= 3; ++k) {
        auto *button = new QPushButton(this);
        button->setObjectName(QString("cmdDarts%1").arg(k));
        button->setAccessibleName(accessible[k]);
        button->setAccessibleDescription(described[k]);
        button->setAutoDefault(true);
        if (k == 0) {
            button->setText("Sorry, no check");
            button->setGeometry(fromTwips(600, 1800, 3015, 375));
        } else {
            button->setGeometry(fromTwips(lefts[k], 840, 615, 615));
            button->setIcon(QIcon(Artwork::whichDartButton(k)));
            button->setIconSize(QSize(35, 35));
            button->setToolTip(accessible[k]);
        }
        // k is captured by value so each button reports its own count.
        connect(button, &QPushButton::clicked, this, [this, k] { cmdDarts_Click(k); });
        m_cmdDarts[k] = button;
    }
    // Tab runs 1, 2, 3 and then to the withdraw button.
    setTabOrder(m_cmdDarts[1], m_cmdDarts[2]);
    setTabOrder(m_cmdDarts[2], m_cmdDarts[3]);
    setTabOrder(m_cmdDarts[3], m_cmdDarts[0]);

    m_layout = new ScreenScale(this, designSize);
    m_layout->takeDesign();
    // Icons are redrawn from artwork at the new scale, not stretched; at scale 2 each icon becomes
    // 70 by 70.
    m_layout->onScaleChanged([this](qreal scale) {
        for (int k = 1; k <= 3; ++k) {
            m_cmdDarts[k]->setIcon(QIcon(Artwork::whichDartButton(k, scale)));
            m_cmdDarts[k]->setIconSize(QSize(35, 35) * scale);
        }
    });
    // This dialog never opens full screen.
    WindowSize::open(this, designSize, WindowSize::FullScreen::Never);
}

int frmWichDart::ask(int rest)
{
    setRestScore(rest);
    exec();
    return m_numberOfDarts;
}

void frmWichDart::showEvent(QShowEvent *event)
{
    growWithOwner(this, *m_layout);
    for (int k = 1; k <= 3; ++k)
        m_cmdDarts[k]->setEnabled(true);
    m_cmdDarts[1]->setFocus();
    // A close by the close box sets no count, so this reset makes it answer 3 darts.
    m_numberOfDarts = 3;

    // The rest stored by setRestScore() or ask() before the show decides the enabled buttons.
    const DartsOffered offered = WhichDartRule(m_restScore);
    m_cmdDarts[1]->setEnabled(offered.one);
    m_cmdDarts[2]->setEnabled(offered.two);
    m_cmdDarts[3]->setEnabled(offered.three);

    // A disabled button cannot keep the focus: it goes to the smallest count
    // still offered, so Enter answers with the likeliest choice.
    for (int k : {1, 2, 3, 0}) {
        if (m_cmdDarts[k]->isEnabled()) {
            m_cmdDarts[k]->setFocus();
            break;
        }
    }
    QDialog::showEvent(event);
}

// Every count, 0 included, ends the modal run the same way; the caller reads the stored count.
void frmWichDart::cmdDarts_Click(int darts)
{
    m_numberOfDarts = darts;
    hide();
}

} // namespace tembrel
