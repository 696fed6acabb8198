#include "screens/frmGoForBull.h"

#include "artwork/Artwork.h"
#include "match/BullOff.h"
#include "match/MatchOptions.h"
#include "widgets/QtDialogs.h"
#include "widgets/ScreenScale.h"
#include "widgets/ScreenSkeleton.h"
#include "widgets/ScreenWindow.h"
#include "widgets/WindowSize.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace tembrel {

namespace {

using ScreenWindow::fromTwips;

// top in twips.
QLabel *makeHeader(QWidget *screen, const QString &name, const QString &text, int top)
{
    auto *label = new QLabel(text, screen);
    label->setObjectName(name);
    label->setGeometry(fromTwips(180, top, 6735, 495));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setFont(ScreenWindow::boldFont(13.5));
    ScreenWindow::setColour(label, QPalette::WindowText, Qt::black);
    return label;
}

// The longer heading in its width, narrower or smaller where it does not
// fit (down to 6 points times the screen's scale); the shorter one in the
// same font.
void fitHeadings(QLabel *header1, QLabel *header2, qreal scale)
{
    ScreenWindow::setFontIfChanged(
        header2, ScreenWindow::fitText(header2->font(),
                                       {{QFont::SemiCondensed, QFont::Condensed}, 6 * scale},
                                       ScreenWindow::captionsOf(header2, {header2})));
    header1->setFont(header2->font());
}

} // namespace

frmGoForBull::frmGoForBull(const MatchOptions &options, RandomSource &random, Dialogs *dialogs,
                           QWidget *parent)
    : QWidget(parent), m_options(options), m_random(random),
      m_ownDialogs(dialogs ? nullptr : std::make_unique<QtDialogs>(this)),
      m_dialogs(dialogs ? dialogs : m_ownDialogs.get()), m_skeleton(new ScreenSkeleton(this)),
      m_dartboard(new QLabel(this))
{
    setObjectName(QStringLiteral("frmGoForBull"));
    ScreenWindow::setUp(this, QStringLiteral("Go for the Bull"));
    const QSize designSize = fromTwips(QSize(6960, 6330));
    resize(designSize);
    m_skeleton->setBackground([](qreal scale) { return Artwork::background(scale); });

    QLabel *header1 =
        makeHeader(this, QStringLiteral("lblHeader1"), QStringLiteral("Go for the Bull"), 120);
    QLabel *header2 =
        makeHeader(this, QStringLiteral("lblHeader2"),
                   QStringLiteral("Click on the spot where you hit the dartboard"), 480);
    fitHeadings(header1, header2, 1.0);

    m_dartboard->setObjectName(QStringLiteral("imgDartboard"));
    m_dartboard->setPixmap(Artwork::dartboard());
    m_dartboard->setGeometry(fromTwips(960, 960, 5310, 5310));
    m_dartboard->setAccessibleName(QStringLiteral("Dartboard"));
    m_dartboard->setAccessibleDescription(header2->text());
    m_dartboard->installEventFilter(this);
    m_centreX = pictureCentre(m_dartboard->width() * TwipsPerPixel);
    m_centreY = pictureCentre(m_dartboard->height() * TwipsPerPixel);

    // The dart cursor's hotspot is its centre, 16 px right of and below the
    // drawn tip; the distance rule allows for that.
    setCursor(Artwork::dartCursor());

    // At any size of the window the board and its headings keep their
    // places, drawn afresh for the scale; a press is measured on the design's
    // picture all the same.
    m_layout = m_skeleton->scaleLayout(designSize);
    m_layout->onScaleChanged([this, header1, header2](qreal scale) {
        m_dartboard->setPixmap(Artwork::dartboard(scale));
        setCursor(Artwork::dartCursor(scale));
        fitHeadings(header1, header2, scale);
    });
    WindowSize::open(this, designSize, WindowSize::FullScreen::Never);

    // Esc and the close box end the bull-off; no other key does anything.
    m_skeleton->onKey([this](QKeyEvent *key, QObject *) {
        if (key->key() == Qt::Key_Escape)
            cancel();
        return true;
    });
    m_skeleton->onCloseBox([this] {
        cancel();
        emit closed();
        return true;
    });
}

frmGoForBull::~frmGoForBull() = default;

bool frmGoForBull::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_dartboard && event->type() == QEvent::MouseButtonPress) {
        // Any button counts, at the picture's design size.
        decide(static_cast<QMouseEvent *>(event)->position() / m_layout->scale());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmGoForBull::decide(QPointF pressPixels)
{
    if (m_pressed)
        return;
    m_pressed = true;

    const int you = youBullDistance(m_centreX, m_centreY, pressPixels.x() * TwipsPerPixel,
                                    pressPixels.y() * TwipsPerPixel);
    const int kestro = KestroBullDistance(m_options.Level, m_random);
    const BullOff result = BullOff::decide(you, kestro);
    m_kestroStart = result.kestroStart;
    m_dialogs->show(result.message());
    hide();
    emit decided(m_kestroStart);
}

void frmGoForBull::cancel()
{
    hide();
    emit cancelled();
}

void frmGoForBull::showEvent(QShowEvent *event)
{
    // Each showing for a new match waits for a press of its own.
    if (!event->spontaneous())
        m_pressed = false;
    QWidget::showEvent(event);
}

} // namespace tembrel
