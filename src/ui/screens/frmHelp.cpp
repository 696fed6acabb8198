/*
 * Shows a help screen with five clickable topic labels on the left and, in one shared area on the
 * right, either a help text or one of two screenshots. The labels' event filter turns mouse moves
 * into colouring (one dark blue, the rest red) and left-button releases into lblHelpClick, which
 * picks the text or picture. Topics 0, 1 and 4 load help texts 1, 2 and 3 through ShowHelpTopic;
 * topics 2 and 3 go through showPicture, which draws its picture only the first time it is needed.
 * rescaled empties both pictures so that the next showing redraws them at the new scale.
 */
#include "screens/frmHelp.h"

#include "HelpTexts.h"
#include "screens/HelpPictures.h"
#include "widgets/ImageButtonPair.h"
#include "widgets/ScreenWindow.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>

namespace tembrel {

namespace {

const QColor DarkBlue(0, 0, 192);

constexpr std::array<const char *, 5> TopicCaptions{"Why this game", "How to Play", "Picture Main",
                                                    "Picture Results", "Tips"};
constexpr std::array<int, 5> TopicTops{360, 1860, 3000, 4140, 5280}; // twips

QLabel *makePictureFrame(QWidget *screen, const QString &name)
{
    // 600 x 415 picture inside a thin 2-pixel sunken border.
    auto *picture = new QLabel(screen);
    picture->setObjectName(name);
    picture->setGeometry(ScreenWindow::fromTwips(1320, 360, 9060, 6285));
    picture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picture->setLineWidth(2);
    picture->setAlignment(Qt::AlignCenter);
    picture->hide();
    return picture;
}

} // namespace

frmHelp::frmHelp(QWidget *parent)
    : ModalScreen(QStringLiteral("Help"), QSize(10515, 7530), QPoint(8880, 6840), parent)
{
    setObjectName(QStringLiteral("frmHelp"));

    for (int i = 0; i < 5; ++i) {
        auto *label = new QLabel(QString::fromLatin1(TopicCaptions[i]), this);
        label->setObjectName(QStringLiteral("lblHelp%1").arg(i));
        // The first topic gets a 1095-twip box and the others 735; with the tops 360, 1860, 3000,
        // 4140 and 5280 the boxes never overlap.
        label->setGeometry(ScreenWindow::fromTwips(120, TopicTops[i], 1095, i == 0 ? 1095 : 735));
        label->setFont(ScreenWindow::boldFont(13.5));
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setWordWrap(true);
        // Without mouse tracking a label would get MouseMove only while a button is held, and
        // hovering would not colour it.
        label->setMouseTracking(true);
        label->installEventFilter(this);
        m_lblHelp[i] = label;
    }
    setAllTopicsRed();

    m_txtHelpText = new QPlainTextEdit(this);
    m_txtHelpText->setObjectName(QStringLiteral("txtHelpText"));
    m_txtHelpText->setGeometry(ScreenWindow::fromTwips(1320, 360, 9030, 6255));
    m_txtHelpText->setReadOnly(true);
    m_txtHelpText->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                           Qt::TextSelectableByKeyboard);
    m_txtHelpText->setFocusPolicy(Qt::StrongFocus);
    m_txtHelpText->setFont(ScreenWindow::boldFont(9.75));
    ScreenWindow::setColour(m_txtHelpText, QPalette::Base, ScreenWindow::PanelGrey);
    seeKeysBefore(m_txtHelpText);

    m_imgHelpMain = makePictureFrame(this, QStringLiteral("imgHelpMain"));
    m_imgHelpResult = makePictureFrame(this, QStringLiteral("imgHelpResult"));

    // Hovering over the OK pair turns every topic back to red, so a topic left by way of the
    // button does not stay blue.
    connect(okPair(), &ImageButtonPair::hovered, this, &frmHelp::setAllTopicsRed);

    // Opens on topic 0, which is help text 1, so the text area is never empty when the screen
    // first shows.
    lblHelpClick(0);
    m_txtHelpText->setFocus();
    scaleLayout();
}

void frmHelp::rescaled(qreal scale)
{
    ModalScreen::rescaled(scale);
    // Kept for showPicture, which draws new pictures at this scale.
    m_pictureScale = scale;
    // The pictures are made again for the new size when next shown.
    for (QLabel *picture : {m_imgHelpMain, m_imgHelpResult})
        picture->setPixmap(QPixmap());
    // At most one picture is visible. If neither is, the text is showing and nothing has to be
    // redrawn now.
    if (m_imgHelpMain->isVisible())
        showPicture(m_imgHelpMain, m_imgHelpResult);
    else if (m_imgHelpResult->isVisible())
        showPicture(m_imgHelpResult, m_imgHelpMain);
}

bool frmHelp::eventFilter(QObject *watched, QEvent *event)
{
    // -1 for anything but a topic label; those events go on to the base class.
    const int index = topicIndexOf(watched);
    if (index >= 0) {
        switch (event->type()) {
        case QEvent::MouseMove: lblHelpMouseMove(index); return true;
        // The press is taken here so it does nothing else. The click happens on release, and only
        // when the left button is let go inside the same label, so dragging off a label cancels
        // it.
        case QEvent::MouseButtonPress: return true;
        case QEvent::MouseButtonRelease: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton &&
                m_lblHelp[index]->rect().contains(mouse->position().toPoint()))
                lblHelpClick(index);
            return true;
        }
        default: break;
        }
    }
    return ModalScreen::eventFilter(watched, event);
}

int frmHelp::topicIndexOf(const QObject *watched) const
{
    for (int i = 0; i < 5; ++i)
        if (m_lblHelp[i] == watched)
            return i;
    return -1;
}

void frmHelp::lblHelpClick(int index)
{
    // Topics 0, 1 and 4 map to help texts 1, 2 and 3; any other index does nothing.
    switch (index) {
    case 0: ShowHelpTopic(1); break;
    case 1: ShowHelpTopic(2); break;
    case 2: showPicture(m_imgHelpMain, m_imgHelpResult); break;
    case 3: showPicture(m_imgHelpResult, m_imgHelpMain); break;
    case 4: ShowHelpTopic(3); break;
    default: break;
    }
}

void frmHelp::showPicture(QLabel *shown, QLabel *hidden)
{
    m_txtHelpText->hide();
    hidden->hide();
    // A null pixmap means the picture has never been drawn or rescaled emptied it.
    if (shown->pixmap().isNull()) {
        // Made from the real screens the first time they are asked for, so
        // the help screen opens at once and the pictures never go stale.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        // At the screen's scale: drawn with that many more pixels, shown at
        // the display's ratio.
        const qreal ratio = devicePixelRatioF();
        // For example, a display ratio of 2 and a screen scale of 1.5 draw at 3 times the design's
        // pixels. Setting the ratio to 2 then shows the picture at 1.5 times its design size in
        // logical pixels.
        const qreal drawn = ratio * m_pictureScale;
        QPixmap picture = shown == m_imgHelpMain ? HelpPictures::gameScreen(drawn).pixmap
                                                 : HelpPictures::resultsScreen(drawn).pixmap;
        picture.setDevicePixelRatio(ratio);
        shown->setPixmap(picture);
        // Paired with the override above, so the wait cursor does not stay after the picture is
        // set.
        QGuiApplication::restoreOverrideCursor();
    }
    shown->show();
}

void frmHelp::ShowHelpTopic(int n)
{
    // Switches to the text area before checking n, so an n outside 1 to 3 still hides the pictures
    // and shows the old text.
    m_imgHelpMain->hide();
    m_imgHelpResult->hide();
    m_txtHelpText->show();
    if (n < 1 || n > 3)
        return;
    // The text area separates lines with a single line feed.
    m_txtHelpText->setPlainText(QString::fromStdString(HelpTexts::text(n)).replace("\r\n", "\n"));
}

void frmHelp::lblHelpMouseMove(int index)
{
    // Exactly one topic is dark blue at a time, the one under the mouse.
    for (int i = 0; i < 5; ++i)
        setTopicColour(i, i == index ? DarkBlue : ScreenWindow::Red);
}

void frmHelp::backgroundHovered()
{
    // The mouse over the background means it is over no topic, so none stays highlighted.
    setAllTopicsRed();
}

void frmHelp::setAllTopicsRed()
{
    for (int i = 0; i < 5; ++i)
        setTopicColour(i, ScreenWindow::Red);
}

void frmHelp::setTopicColour(int index, const QColor &colour)
{
    ScreenWindow::setColour(m_lblHelp[index], QPalette::WindowText, colour);
}

} // namespace tembrel
