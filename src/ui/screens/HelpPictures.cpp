#include "screens/HelpPictures.h"

#include "Dialogs.h"
#include "artwork/Artwork.h"
#include "match/Match.h"
#include "match/MatchOptions.h"
#include "match/ResultsSheet.h"
#include "opponent/SeededRandom.h"
#include "screens/frmGame.h"
#include "screens/frmViewResults.h"
#include "widgets/ScreenWindow.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace tembrel::HelpPictures {

namespace {

// --- The sample match ---------------------------------------------------------

// "Best of 3" legs, a single set, from 501 against "8 - Professional"; the
// person throws first. A fixed seed makes every rendering show the same match.
MatchOptions sampleOptions()
{
    MatchOptions options;
    options.Legs = 2;
    options.Sets = 1;
    options.Level = 8;
    options.Start = 501;
    return options;
}
constexpr std::uint64_t SampleSeed = 1;
// Far more steps than any sample match takes; a guard, not a limit.
constexpr int MaxSteps = 2000;

// Answers the sample match's boxes as a person who plays on: OK to every
// message, No to the quit question, three darts for every checkout.
class SampleDialogs final : public Dialogs {
public:
    Answer show(const MessageBox &box) override
    {
        return box.buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
    }
    int askNumberOfDarts(int) override { return 3; }
};

// The person's turns: a steady player who takes out any rest up to 100 and
// never leaves a rest of 1 or less.
int sampleTurn(int rest, int turn)
{
    static constexpr int Scores[] = {100, 60, 140, 45, 81, 100, 26, 85, 60};
    if (rest <= 100)
        return rest;
    const int score = Scores[turn % std::size(Scores)];
    return rest - score >= 2 ? score : rest - 40;
}

void sendKey(QWidget *target, int key, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
}

// --- Drawing -------------------------------------------------------------------

const QColor CalloutGreen(0, 120, 0);

// A point on a control of the screen at which a callout's arrow ends.
struct Target {
    const char *control;
    // Where on the control: e.g. AlignLeft | AlignVCenter is the middle of
    // its left edge.
    Qt::Alignment anchor;
};

struct Callout {
    const char *text;
    QRect box; // in picture pixels
    Qt::Alignment alignment;
    std::vector<Target> targets;
};

QPointF anchorPoint(const QRectF &rect, Qt::Alignment anchor)
{
    qreal x = rect.center().x();
    qreal y = rect.center().y();
    if (anchor & Qt::AlignLeft)
        x = rect.left();
    else if (anchor & Qt::AlignRight)
        x = rect.right();
    if (anchor & Qt::AlignTop)
        y = rect.top();
    else if (anchor & Qt::AlignBottom)
        y = rect.bottom();
    return {x, y};
}

void drawArrow(QPainter &painter, QPointF from, QPointF to)
{
    painter.drawLine(from, to);
    const qreal angle = std::atan2(to.y() - from.y(), to.x() - from.x());
    constexpr qreal Length = 7.0;
    constexpr qreal Spread = 0.45;
    QPainterPath head;
    head.moveTo(to);
    head.lineTo(to - QPointF(Length * std::cos(angle - Spread), Length * std::sin(angle - Spread)));
    head.lineTo(to - QPointF(Length * std::cos(angle + Spread), Length * std::sin(angle + Spread)));
    head.closeSubpath();
    painter.fillPath(head, CalloutGreen);
}

// Shrinks the grabbed screen into shot on the texture and draws the
// callouts around it.
Picture annotate(QWidget &screen, QRect shot, const std::vector<Callout> &callouts,
                 qreal devicePixelRatio)
{
    Picture picture;
    picture.pixmap = QPixmap(QSize(Width, Height) * devicePixelRatio);
    picture.pixmap.setDevicePixelRatio(devicePixelRatio);

    // The screen's top part in the shot's proportions: the whole of a screen
    // drawn for it, the results without the chart panel below them.
    const QRect part(
        0, 0, screen.width(),
        std::min(screen.height(), qRound(qreal(screen.width()) * shot.height() / shot.width())));
    // Rendered at the picture's pixel ratio, so texts stay sharp on
    // high-DPI screens.
    QPixmap grabbed(part.size() * devicePixelRatio);
    grabbed.setDevicePixelRatio(devicePixelRatio);
    screen.render(&grabbed, QPoint(), QRegion(part));
    const qreal scale = qreal(shot.width()) / screen.width();
    const QPointF origin = shot.topLeft();
    const auto toPicture = [&](const QRectF &r) {
        return QRectF(origin + r.topLeft() * scale, r.size() * scale);
    };

    QPainter painter(&picture.pixmap);
    painter.drawPixmap(0, 0, Artwork::background());
    // Scaling the image itself, rather than while painting, averages the
    // pixels, so small texts stay legible.
    QPixmap small = grabbed.scaled(shot.size() * devicePixelRatio, Qt::KeepAspectRatio,
                                   Qt::SmoothTransformation);
    small.setDevicePixelRatio(devicePixelRatio);
    painter.drawPixmap(shot.topLeft(), small);
    painter.setPen(QPen(QColor(64, 64, 64), 1));
    painter.drawRect(QRectF(shot).adjusted(-0.5, -0.5, 0.5, 0.5));

    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(ScreenWindow::boldFont(8.25, QStringLiteral("MS Sans Serif")));

    for (const Callout &callout : callouts) {
        const QString text = QString::fromUtf8(callout.text);
        const int flags = int(callout.alignment) | Qt::TextWordWrap;
        const QRectF needed = painter.boundingRect(QRectF(callout.box), flags, text);
        if (!QRectF(callout.box).contains(needed) || callout.box.intersects(shot) ||
            !QRect(0, 0, Width, Height).contains(callout.box))
            picture.problems << QStringLiteral("callout out of place: ") + text;
        const QRectF textRect = needed.adjusted(-2, -1, 2, 1);
        painter.setPen(QPen(CalloutGreen, 1.4));
        for (const Target &target : callout.targets) {
            const auto *control = screen.findChild<QWidget *>(QString::fromLatin1(target.control));
            if (!control) {
                picture.problems << QStringLiteral("no control ") + target.control;
                continue;
            }
            const QPointF to = anchorPoint(toPicture(control->geometry()), target.anchor);
            if (!QRectF(shot.topLeft(), QSizeF(small.size()) / devicePixelRatio)
                     .adjusted(-1, -1, 1, 1)
                     .contains(to))
                picture.problems << QStringLiteral("arrow beside the screen: ") + text;
            const QPointF from(std::clamp(to.x(), textRect.left(), textRect.right()),
                               std::clamp(to.y(), textRect.top(), textRect.bottom()));
            drawArrow(painter, from, to);
        }
        painter.setPen(CalloutGreen);
        painter.drawText(QRectF(callout.box), flags, text);
        picture.callouts << text;
    }
    return picture;
}

// --- The two screens ---------------------------------------------------------------

const std::vector<Callout> &gameCallouts()
{
    using A = Qt::AlignmentFlag;
    const Qt::Alignment left = A::AlignRight | A::AlignVCenter; // text beside the shot's left
    const Qt::Alignment right = A::AlignLeft | A::AlignVCenter; // text beside the shot's right
    static const std::vector<Callout> callouts{
        {"Who is on throw", {130, 4, 100, 40}, A::AlignCenter, {{"imgThrow", A::AlignTop}}},
        {"The history of this leg",
         {270, 4, 120, 40},
         A::AlignCenter,
         {{"lblListYou", A::AlignTop}, {"lblListKestro", A::AlignTop}}},
        {"The options you chose at the start",
         {2, 50, 78, 50},
         left,
         {{"lblLegsText", A::AlignLeft},
          {"lblSetsText", A::AlignLeft},
          {"lblLevelText", A::AlignLeft}}},
        {"Points left", {2, 104, 78, 18}, left, {{"lblRestscoreY", A::AlignLeft | A::AlignTop}}},
        {"Enter your score here", {2, 140, 78, 34}, left, {{"txtScore", A::AlignLeft}}},
        {"Click OK or press Enter", {2, 180, 78, 34}, left, {{"imgOK", A::AlignBottom}}},
        {"Darts used in this leg", {520, 106, 78, 34}, right, {{"lblCountV", A::AlignRight}}},
        {"The Kestro Player's darts appear here",
         {520, 150, 78, 60},
         right,
         {{"lblDartScore6", A::AlignRight}}},
        {"Your statistics of the whole game",
         {2, 272, 78, 56},
         left,
         {{"lblAverage0", A::AlignLeft}}},
        {"The Kestro Player's statistics of the whole game",
         {520, 226, 78, 76},
         right,
         {{"lbl140Score1", A::AlignRight}}},
        {"Click Cancel or press ESC", {2, 332, 78, 34}, left, {{"imgCancel", A::AlignLeft}}},
        {"The comment bar", {200, 372, 200, 40}, A::AlignCenter, {{"lblComment", A::AlignBottom}}},
    };
    return callouts;
}

const std::vector<Callout> &resultsCallouts()
{
    using A = Qt::AlignmentFlag;
    const Qt::Alignment left = A::AlignRight | A::AlignVCenter;
    const Qt::Alignment right = A::AlignLeft | A::AlignVCenter;
    static const std::vector<Callout> callouts{
        {"All legs played: click one to see it on the right",
         {2, 150, 78, 80},
         left,
         {{"lstLegs", A::AlignLeft}}},
        {"Sets and legs after each leg",
         {90, 4, 120, 38},
         A::AlignCenter,
         {{"lblKop1", A::AlignTop}, {"lblKop2", A::AlignTop}}},
        {"Who started the leg", {215, 4, 80, 38}, A::AlignCenter, {{"imgThrow", A::AlignTop}}},
        {"Darts the winner used in this leg",
         {315, 4, 120, 38},
         A::AlignCenter,
         {{"lblDartsCheck", A::AlignTop}}},
        {"The start score", {520, 70, 78, 34}, right, {{"lblRestscore", A::AlignRight}}},
        {"Your statistics of the whole game",
         {140, 360, 110, 34},
         A::AlignCenter,
         {{"lblAVG0", A::AlignBottom}}},
        {"The scores of the leg",
         {326, 358, 68, 34},
         A::AlignCenter,
         {{"lblListYou", A::AlignBottom}, {"lblListKestro", A::AlignBottom}}},
        {"The score left at each moment",
         {240, 397, 240, 16},
         A::AlignCenter,
         {{"lblScoreListYou", A::AlignBottom}, {"lblScoreListV", A::AlignBottom}}},
        {"The Kestro Player's statistics of the whole game",
         {520, 130, 78, 76},
         right,
         {{"lbl140Score1", A::AlignRight}}},
    };
    return callouts;
}

// Where the shrunk screens lie in the pictures: 62 % of their size.
const QRect GameShot(84, 50, 431, 314);
const QRect ResultsShot(84, 42, 431, 312);

} // namespace

struct SampleGame::Parts {
    SeededRandom random{SampleSeed};
    SampleDialogs dialogs;
    // The dart timer's interval is beyond any rendering: the darts below are
    // thrown by calling the timer's handler, so the timer never fires.
    frmGame screen{sampleOptions(), false, random, 24 * 3600 * 1000, &dialogs};
    QStringList problems;
};

SampleGame::SampleGame() : m_parts(std::make_unique<Parts>())
{
    frmGame *game = &m_parts->screen;
    auto *entry = game->findChild<QLineEdit *>(QStringLiteral("txtScore"));
    const Match &match = game->match();

    // Into the second leg, until the person is on throw with an advised
    // checkout; the next score is typed but not yet entered.
    bool reached = false;
    int turn = 0;
    for (int step = 0; step < MaxSteps && entry && match.phase() == Match::Phase::Playing; ++step) {
        if (match.dartTimerEnabled()) {
            game->tmrDarts_Timer();
            continue;
        }
        const QString score = QString::number(sampleTurn(match.restScore(Player::You), turn++));
        for (const QChar digit : score)
            sendKey(entry, Qt::Key_0 + digit.digitValue(), digit);
        if (match.LegsPlayed() >= 1 && match.KestroTurns() > 0 && !match.suggestion().empty()) {
            reached = true;
            break;
        }
        sendKey(entry, Qt::Key_Return, QStringLiteral("\r"));
    }
    if (!reached)
        m_parts->problems << QStringLiteral("the sample game did not reach an advised checkout");
}

SampleGame::~SampleGame() = default;

frmGame &SampleGame::screen()
{
    return m_parts->screen;
}

const QStringList &SampleGame::problems() const
{
    return m_parts->problems;
}

Picture gameScreen(qreal devicePixelRatio)
{
    SampleGame game;
    Picture picture = annotate(game.screen(), GameShot, gameCallouts(), devicePixelRatio);
    picture.problems = game.problems() + picture.problems;
    return picture;
}

Picture resultsScreen(qreal devicePixelRatio)
{
    const MatchOptions options = sampleOptions();
    ResultsSheet results;
    SeededRandom random(SampleSeed);
    SampleDialogs dialogs;
    QStringList problems;
    {
        Match match(options, false, dialogs, random);
        int turn = 0;
        for (int step = 0; step < MaxSteps && match.phase() == Match::Phase::Playing; ++step) {
            if (match.dartTimerEnabled())
                match.DartTick();
            else
                match.SubmitTurn(std::to_string(sampleTurn(match.restScore(Player::You), turn++)));
        }
        if (match.phase() != Match::Phase::Won)
            problems << QStringLiteral("the sample match was not won");
        results = match.results();
    }
    frmViewResults screen(results, options);
    Picture picture = annotate(screen, ResultsShot, resultsCallouts(), devicePixelRatio);
    picture.problems = problems + picture.problems;
    return picture;
}

} // namespace tembrel::HelpPictures
