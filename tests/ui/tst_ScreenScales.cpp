#include "LabelFit.h"
#include "RecordingDialogs.h"
#include "ScriptedRandom.h"
#include "SeededMatch.h"
#include "TemporaryHistory.h"
#include "artwork/Artwork.h"
#include "match/ResultsSheet.h"
#include "screens/frmGame.h"
#include "screens/frmGoForBull.h"
#include "screens/frmHelp.h"
#include "screens/frmHelpAbout.h"
#include "screens/frmKestroPlayer.h"
#include "screens/frmStatistics.h"
#include "screens/frmViewResults.h"
#include "screens/frmWichDart.h"
#include "widgets/ProgramStyle.h"
#include "widgets/WindowSize.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <functional>
#include <memory>

using namespace tembrel;
using namespace tembrel::test;

namespace {

// The screens that scale, each with what it needs around it.
struct Screens {
    ResultsSheet history;
    ScriptedRandom random;
    RecordingDialogs dialogs;
    MatchOptions chosen;

    Screens()
    {
        // A won leg for the results screen.
        history.LegRecords.push_back({false, Player::You, 12, 1, 0, 0, 0});
        history.YouLegScores = {{100, 140, 121, 140}};
        history.KestroLegScores = {{60, 45, 81}};
    }

    // A history of a few whole matches for the statistics screen.
    HistoryStore &store()
    {
        if (!m_history) {
            m_history = std::make_unique<TemporaryHistory>();
            m_history->playMatches(4, 0);
        }
        return *m_history->store();
    }

    // A best of 9 legs from 501, played from a seed: the results screen
    // with a chart of many turns and legs.
    static const ResultsSheet &longMatch()
    {
        static const ResultsSheet sheet = [] {
            SeededMatch match(11, {5, 1, 6, 501}, false);
            match.playToEnd();
            return ResultsSheet::of(match.kept().turns);
        }();
        return sheet;
    }

    std::unique_ptr<QWidget> make(const QString &name)
    {
        static const MatchOptions options{5, 5, 10, 1001}; // the longest captions
        if (name == "results, long match")
            return std::make_unique<frmViewResults>(longMatch(), options);
        if (name == "past match") {
            auto screen = std::make_unique<frmViewResults>(longMatch(), options);
            // The longest lines a past match has.
            screen->showAsPastMatch("Wednesday, 30 September 2026, 19:00\n1001, best of 9 "
                                    "legs, best of 9 sets\nLevel 10 - Unbeatable\nUnfinished "
                                    "4 - 4 in sets");
            return screen;
        }
        if (name == "game")
            return std::make_unique<frmGame>(options, false, random, 0, &dialogs);
        if (name == "bull-off")
            return std::make_unique<frmGoForBull>(options, random, &dialogs);
        if (name == "which-dart") {
            auto dialog = std::make_unique<frmWichDart>();
            dialog->setRestScore(100);
            return dialog;
        }
        if (name.startsWith("options")) {
            // With the form line at its widest: the longest level caption,
            // or the most digits.
            auto screen = std::make_unique<frmKestroPlayer>(chosen);
            const RecentForm form =
                name.endsWith("level 8") ? RecentForm{3, 7310, 300} : RecentForm{3, 15030, 300};
            screen->readFormWith([form](int) { return form; });
            return screen;
        }
        if (name == "help")
            return std::make_unique<frmHelp>();
        if (name == "about")
            return std::make_unique<frmHelpAbout>();
        if (name == "statistics")
            return std::make_unique<frmStatistics>(store());
        return std::make_unique<frmViewResults>(history, options);
    }

private:
    std::unique_ptr<TemporaryHistory> m_history;
};

// The window-relative place of every control that the screen lays out:
// not the insides of a list, which the list places itself.
QList<QWidget *> controlsOf(QWidget *window)
{
    QList<QWidget *> controls;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        bool inList = false;
        for (QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
            // A list, a tab widget, or a popup window (a combo box's list),
            // places its own.
            inList = inList || qobject_cast<QAbstractScrollArea *>(p) ||
                     qobject_cast<QTabWidget *>(p) || p->isWindow();
        if (!w->isWindow() && !inList)
            controls << w;
    }
    return controls;
}

bool onHiddenTab(const QWidget *widget)
{
    for (const QWidget *page = widget; page; page = page->parentWidget()) {
        const QWidget *stack = page->parentWidget();
        const auto *tabs =
            qobject_cast<const QTabWidget *>(stack ? stack->parentWidget() : nullptr);
        if (tabs && tabs->indexOf(const_cast<QWidget *>(page)) >= 0 &&
            tabs->currentWidget() != page)
            return true;
    }
    return false;
}

// Makes the tab that holds widget the current one.
void showTabOf(QWidget *widget)
{
    for (QWidget *page = widget; page; page = page->parentWidget()) {
        QWidget *stack = page->parentWidget();
        if (auto *tabs = qobject_cast<QTabWidget *>(stack ? stack->parentWidget() : nullptr))
            tabs->setCurrentWidget(page);
    }
}

QRect placeIn(const QWidget *window, const QWidget *control)
{
    return QRect(control->mapTo(window, QPoint(0, 0)), control->size());
}

// Pixels whose right or lower neighbour differs clearly.
int edgePixels(const QImage &image)
{
    int edges = 0;
    for (int y = 0; y + 1 < image.height(); ++y)
        for (int x = 0; x + 1 < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            for (const QRgb q : {image.pixel(x + 1, y), image.pixel(x, y + 1)}) {
                const int d = qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) +
                              qAbs(qBlue(p) - qBlue(q)) + qAbs(qAlpha(p) - qAlpha(q));
                if (d > 48) {
                    ++edges;
                    break;
                }
            }
        }
    return edges;
}

// The aligned 2 x 2 blocks whose pixels are not all alike: none in a picture
// blown up from one of half the size.
int mixedBlocks(const QImage &image)
{
    int mixed = 0;
    for (int y = 0; y + 1 < image.height(); y += 2)
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb p = image.pixel(x, y);
            if (image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p ||
                image.pixel(x + 1, y + 1) != p)
                ++mixed;
        }
    return mixed;
}

} // namespace

// Every screen keeps its design's layout at any size: each control at its
// design place times the scale, each text fitting at the scaled size, each
// picture drawn afresh for the size.
class tst_ScreenScales : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void layoutScales_data();
    void layoutScales();
    void otherShapesAreCentred();
    void bullOffMeasuresOnTheDesign_data();
    void bullOffMeasuresOnTheDesign();
    void picturesAreDrawnNotStretched_data();
    void picturesAreDrawnNotStretched();
    void picturesShrinkWhole_data() { picturesAreDrawnNotStretched_data(); }
    void picturesShrinkWhole();
    void sizeIsKeptBetweenRuns();
    void badSettingsFallBackToTheDesign_data();
    void badSettingsFallBackToTheDesign();
    void fullScreenOnlyWhenKeptSo_data();
    void fullScreenOnlyWhenKeptSo();
    void fullScreenOnF11();
    void fullScreenKeptOnlyOnceShown();
    void placedWithTheFrameInside_data();
    void placedWithTheFrameInside();
    void optionCirclesFollowTheScale();
};

void tst_ScreenScales::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English));
}

void tst_ScreenScales::layoutScales_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<qreal>("scale");
    for (const char *screen :
         {"options", "options at level 8", "bull-off", "game", "which-dart", "results",
          "results, long match", "past match", "help", "about", "statistics"})
        for (const qreal scale : {0.6, 0.8, 1.0, 1.5, 2.0, 3.2})
            // The statistics' window stops at three quarters, where its
            // smallest text is the smallest that reads.
            if (scale >= 0.75 || std::strcmp(screen, "statistics") != 0)
                QTest::addRow("%s at %.1f", screen, scale) << QString(screen) << scale;
}

void tst_ScreenScales::layoutScales()
{
    QFETCH(QString, screen);
    QFETCH(qreal, scale);

    Screens screens;
    const std::unique_ptr<QWidget> window = screens.make(screen);
    window->show();
    // The statistics screen's 1020 x 720 opens scaled down on the offscreen
    // platform's 800 x 800 screen: measured at its own size.
    if (screen == "statistics")
        window->resize(1020, 720);
    // The options screen lays out its client area, below its menu bar.
    auto *mainWindow = qobject_cast<QMainWindow *>(window.get());
    QWidget *area = mainWindow ? mainWindow->centralWidget() : window.get();
    const QSize design = area->size();
    QList<QRect> designPlaces;
    const QList<QWidget *> controls = controlsOf(area);
    for (const QWidget *control : controls)
        designPlaces << placeIn(area, control);

    window->resize(window->size() - design +
                   QSize(qRound(design.width() * scale), qRound(design.height() * scale)));
    QCOMPARE(area->size(), QSize(qRound(design.width() * scale), qRound(design.height() * scale)));
    for (int i = 0; i < controls.size(); ++i) {
        const QRect want(
            QPoint(qRound(designPlaces[i].x() * scale), qRound(designPlaces[i].y() * scale)),
            QPoint(qRound((designPlaces[i].right() + 1) * scale) - 1,
                   qRound((designPlaces[i].bottom() + 1) * scale) - 1));
        const QRect got = placeIn(area, controls[i]);
        const bool close =
            qAbs(got.left() - want.left()) <= 1 && qAbs(got.top() - want.top()) <= 1 &&
            qAbs(got.right() - want.right()) <= 1 && qAbs(got.bottom() - want.bottom()) <= 1;
        QVERIFY2(close, qPrintable(QString("%1 %2: at %3,%4 %5x%6, not %7,%8 %9x%10")
                                       .arg(controls[i]->metaObject()->className(),
                                            controls[i]->objectName())
                                       .arg(got.x())
                                       .arg(got.y())
                                       .arg(got.width())
                                       .arg(got.height())
                                       .arg(want.x())
                                       .arg(want.y())
                                       .arg(want.width())
                                       .arg(want.height())));
    }

    // The options screen's form line is there to be measured.
    if (screen.startsWith("options")) {
        const QString line = window->findChild<QLabel *>("lblForm")->text();
        QVERIFY2(line.contains(screen.endsWith("level 8") ? "8 - Professional" : "10 - Unbeatable"),
                 qPrintable(line));
        // Its button's caption inside the button's frame.
        const auto *button = window->findChild<QPushButton *>("cmdForm");
        const int caption = QFontMetrics(button->font()).horizontalAdvance(button->text());
        QVERIFY2(caption < button->width(), qPrintable(QString("\"%1\" is %2 px wide in %3 px")
                                                           .arg(button->text())
                                                           .arg(caption)
                                                           .arg(button->width())));
    }
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        if (onHiddenTab(label)) // laid out when its tab is shown
            continue;
        const QString overflow = overflowOf(label);
        QVERIFY2(overflow.isEmpty(), qPrintable(overflow));
        // A picture is as large as its place, not a small one in a corner.
        if (!label->pixmap().isNull()) {
            const QSize shown = label->pixmap().deviceIndependentSize().toSize();
            QVERIFY2(qAbs(shown.width() - label->width()) <= 2 &&
                         qAbs(shown.height() - label->height()) <= 2,
                     qPrintable(label->objectName()));
        }
    }
    // A chart is drawn whole in its place, its plot with room to show: a
    // third of its height, a quarter on a screen made small, where Qt
    // Charts keeps its paddings round the texts at their size.
    QCoreApplication::sendPostedEvents(); // the charts lay themselves out
    for (QChartView *view : window->findChildren<QChartView *>()) {
        if (onHiddenTab(view)) {
            showTabOf(view);
            QCoreApplication::sendPostedEvents();
        }
        const QSizeF drawn = view->chart()->size();
        const QSize room = view->viewport()->size();
        QVERIFY2(drawn.width() <= room.width() + 1 && drawn.height() <= room.height() + 1,
                 qPrintable(QString("%1: %2x%3 in %4x%5")
                                .arg(view->objectName())
                                .arg(drawn.width())
                                .arg(drawn.height())
                                .arg(room.width())
                                .arg(room.height())));
        QVERIFY2(view->chart()->plotArea().height() >= drawn.height() / (scale < 0.7 ? 4 : 3),
                 qPrintable(QString("%1: plot %2 high of %3")
                                .arg(view->objectName())
                                .arg(view->chart()->plotArea().height())
                                .arg(drawn.height())));
    }
    // A past match's lines grow with the screen from its small size, never
    // narrowed nor made smaller to fit.
    if (screen == "past match") {
        const QFont font = window->findChild<QLabel *>("lblPastMatch")->font();
        QVERIFY2(qAbs(font.pointSizeF() - 8.25 * scale) < 0.01 &&
                     (font.stretch() == QFont::AnyStretch || font.stretch() == QFont::Unstretched),
                 qPrintable(
                     QString("%1 points, stretch %2").arg(font.pointSizeF()).arg(font.stretch())));
    }
    // The big numbers grow with the screen (fitted to their room: "1001"
    // is shown a little smaller than its 24 points).
    if (screen == "game") {
        const qreal points = window->findChild<QLabel *>("lblRestscoreY")->font().pointSizeF();
        QVERIFY2(points <= 24 * scale && points >= 20 * scale, qPrintable(QString::number(points)));
    }
}

void tst_ScreenScales::otherShapesAreCentred()
{
    // A window wider than the design's shape: the layout keeps its shape at
    // the height's scale, centred, with equal margins left and right.
    Screens screens;
    const std::unique_ptr<QWidget> window = screens.make("game");
    window->show();
    const QSize design = window->size();
    auto *comment = window->findChild<QLabel *>("lblComment");
    const QRect before = comment->geometry();
    window->resize(design.width() * 2 + 300, design.height() * 2);
    const QRect after = comment->geometry();
    QCOMPARE(after.left(), before.left() * 2 + 150);
    QCOMPARE(after.top(), before.top() * 2);
    QCOMPARE(after.width(), before.width() * 2);
}

void tst_ScreenScales::bullOffMeasuresOnTheDesign_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QPointF>("at"); // on the picture, at scale 1
    QTest::addColumn<QString>("distance");
    for (const qreal scale : {1.0, 1.5, 2.0, 3.2}) {
        // The dart's tip on the bull's eye, and the picture's centre.
        QTest::addRow("bull's eye at %.1f", scale)
            << scale << QPointF(2810 / 15.0, 2843 / 15.0) << "Your distance : 0";
        QTest::addRow("centre at %.1f", scale)
            << scale << QPointF(177, 177) << "Your distance : 243";
    }
}

void tst_ScreenScales::bullOffMeasuresOnTheDesign()
{
    // The same point of the board gives the same distance at any size.
    QFETCH(qreal, scale);
    QFETCH(QPointF, at);
    QFETCH(QString, distance);
    Screens screens;
    screens.random.push(0.0f); // the Kestro Player's dart
    const std::unique_ptr<QWidget> window = screens.make("bull-off");
    window->show();
    const QSize design = window->size();
    window->resize(design * scale);
    // The scale the window's whole pixels allow, as the screen takes it.
    const qreal shown = std::min(qreal(window->width()) / design.width(),
                                 qreal(window->height()) / design.height());
    QVERIFY(qAbs(shown - scale) < 0.01);
    auto *board = window->findChild<QLabel *>("imgDartboard");
    const QPointF point = at * shown;
    QMouseEvent press(QEvent::MouseButtonPress, point, board->mapToGlobal(point), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(board, &press);
    QCOMPARE(screens.dialogs.boxes().size(), std::size_t(1));
    QVERIFY2(QString::fromStdString(screens.dialogs.boxes().front().text).startsWith(distance),
             screens.dialogs.boxes().front().text.c_str());
}

void tst_ScreenScales::picturesAreDrawnNotStretched_data()
{
    QTest::addColumn<std::function<QPixmap(qreal)>>("picture");
    QTest::newRow("dartboard") << std::function<QPixmap(qreal)>(Artwork::dartboard);
    QTest::newRow("dart marker") << std::function<QPixmap(qreal)>(Artwork::dartMarker);
    QTest::newRow("OK lit") << std::function<QPixmap(qreal)>(
        [](qreal s) { return Artwork::button(Artwork::ButtonKind::Ok, true, s); });
    QTest::newRow("which-dart face")
        << std::function<QPixmap(qreal)>([](qreal s) { return Artwork::whichDartButton(3, s); });
    QTest::newRow("game background") << std::function<QPixmap(qreal)>(Artwork::gameBackground);
}

void tst_ScreenScales::picturesAreDrawnNotStretched()
{
    QFETCH(std::function<QPixmap(qreal)>, picture);
    const QImage one = picture(1).toImage();
    const QPixmap twoPixmap = picture(2);
    const QImage two = twoPixmap.toImage();
    // Twice as large on screen, and with twice the pixels each way.
    QCOMPARE(twoPixmap.deviceIndependentSize().toSize(), picture(1).deviceIndependentSize() * 2);
    QVERIFY(qAbs(two.width() - 2 * one.width()) <= 1);
    // Its edges are drawn at the finer grid: a picture blown up from the one
    // at scale 1 would have no 2 x 2 block with different pixels.
    const int edges = edgePixels(one);
    QVERIFY(edges > 0);
    QVERIFY2(mixedBlocks(two) >= edges / 4,
             qPrintable(QString("%1 mixed blocks, %2 edge pixels at scale 1")
                            .arg(mixedBlocks(two))
                            .arg(edges)));
    QVERIFY(edgePixels(two) > edges);
}

void tst_ScreenScales::picturesShrinkWhole()
{
    // A smaller window draws each picture whole at its smaller size: like
    // the picture at scale 1 made smaller, never a corner of it cut out.
    QFETCH(std::function<QPixmap(qreal)>, picture);
    const QPixmap full = picture(1);
    for (const qreal scale : {0.8, 0.6}) {
        const QPixmap small = picture(scale);
        const QSize expected = (full.deviceIndependentSize() * scale).toSize();
        QVERIFY(qAbs(small.deviceIndependentSize().width() - expected.width()) <= 1);
        const QImage drawn = small.toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage shrunk =
            full.toImage()
                .scaled(drawn.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_ARGB32);
        qint64 difference = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const QRgb p = drawn.pixel(x, y);
                const QRgb q = shrunk.pixel(x, y);
                difference += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) +
                              qAbs(qBlue(p) - qBlue(q)) + qAbs(qAlpha(p) - qAlpha(q));
            }
        const double mean = double(difference) / (4.0 * drawn.width() * drawn.height());
        QVERIFY2(mean < 12, qPrintable(QString("at %1: %2 apart on average").arg(scale).arg(mean)));
    }
}

void tst_ScreenScales::sizeIsKeptBetweenRuns()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("tembrel.conf");
    WindowSize::keepIn(file);
    Screens screens;
    {
        const std::unique_ptr<QWidget> window = screens.make("game");
        window->show();
        window->resize(600, 440);
        window->close();
    }
    {
        const std::unique_ptr<QWidget> window = screens.make("game");
        QCOMPARE(window->size(), QSize(600, 440));
    }
    // A size that no longer fits the display falls back to the design's.
    {
        QSettings settings(file, QSettings::IniFormat);
        settings.setValue("frmGame/size", QSize(20000, 15000));
    }
    {
        const std::unique_ptr<QWidget> window = screens.make("game");
        QCOMPARE(window->size(), QSize(695, 507));
    }
    // Full screen when it was left full screen, its size kept for after.
    {
        const std::unique_ptr<QWidget> window = screens.make("results");
        window->show();
        window->resize(720, 520);
        QTest::keyClick(window.get(), Qt::Key_F11);
        QTRY_VERIFY(WindowSize::isShownFullScreen(window.get()));
        window->close();
        QSettings settings(file, QSettings::IniFormat);
        QCOMPARE(settings.value("frmViewResults/fullScreen").toBool(), true);
        QCOMPARE(settings.value("frmViewResults/size").toSize(), QSize(720, 520));
    }
    {
        const std::unique_ptr<QWidget> window = screens.make("results");
        window->show();
        QTRY_COMPARE(window->geometry(), window->screen()->geometry());
    }
    WindowSize::keepIn(QString());
}

void tst_ScreenScales::badSettingsFallBackToTheDesign_data()
{
    QTest::addColumn<QByteArray>("size");
    QTest::newRow("0 x 0") << QByteArray("@Size(0 0)");
    QTest::newRow("negative") << QByteArray("@Size(-5 -5)");
    QTest::newRow("too large for an int") << QByteArray("@Size(99999999999 600)");
    QTest::newRow("too small to read") << QByteArray("@Size(60 40)");
    QTest::newRow("larger than the screen") << QByteArray("@Size(20000 15000)");
    QTest::newRow("not a size") << QByteArray("big");
    QTest::newRow("half a size") << QByteArray("@Size(600)");
}

void tst_ScreenScales::badSettingsFallBackToTheDesign()
{
    QFETCH(QByteArray, size);
    QTemporaryDir dir;
    const QString file = dir.filePath("tembrel.conf");
    {
        QFile conf(file);
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write("[frmGame]\nsize=" + size + "\nfullScreen=false\n");
    }
    WindowSize::keepIn(file);
    Screens screens;
    {
        const std::unique_ptr<QWidget> window = screens.make("game");
        QCOMPARE(window->size(), QSize(695, 507)); // the design's, fitted to the screen
        window->show();
        QVERIFY(window->isVisible());
        window->close();
    }
    // What is written back is a size that opens the window as it was.
    const QSize kept = QSettings(file, QSettings::IniFormat).value("frmGame/size").toSize();
    QCOMPARE(kept, QSize(695, 507));
    WindowSize::keepIn(QString());
}

void tst_ScreenScales::fullScreenOnlyWhenKeptSo_data()
{
    // The screen, its group in the settings file, the value kept there, and
    // whether it opens full screen.
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("full");
    QTest::newRow("the game, left full screen") << "game"
                                                << "frmGame" << QByteArray("true") << true;
    QTest::newRow("the game, left in a window") << "game"
                                                << "frmGame" << QByteArray("false") << false;
    QTest::newRow("the game, maybe") << "game"
                                     << "frmGame" << QByteArray("maybe") << false;
    QTest::newRow("the game, 1") << "game"
                                 << "frmGame" << QByteArray("1") << false;
    QTest::newRow("the results, yes") << "results"
                                      << "frmViewResults" << QByteArray("yes") << false;
    QTest::newRow("the statistics, left full screen")
        << "statistics"
        << "frmStatistics" << QByteArray("true") << true;
    // F11 would not take these back out of it.
    QTest::newRow("the options screen, true") << "options"
                                              << "frmKestroPlayer" << QByteArray("true") << false;
    QTest::newRow("the options screen, maybe") << "options"
                                               << "frmKestroPlayer" << QByteArray("maybe") << false;
    QTest::newRow("the bull-off, true") << "bull-off"
                                        << "frmGoForBull" << QByteArray("true") << false;
    QTest::newRow("the help, true") << "help"
                                    << "frmHelp" << QByteArray("true") << false;
}

void tst_ScreenScales::fullScreenOnlyWhenKeptSo()
{
    QFETCH(QString, screen);
    QFETCH(QString, group);
    QFETCH(QByteArray, value);
    QFETCH(bool, full);
    QTemporaryDir dir;
    const QString file = dir.filePath("tembrel.conf");
    {
        QFile conf(file);
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write("[" + group.toLatin1() + "]\nfullScreen=" + value + "\n");
    }
    WindowSize::keepIn(file);
    const auto forget = qScopeGuard([] { WindowSize::keepIn(QString()); });
    Screens screens;
    {
        const std::unique_ptr<QWidget> window = screens.make(screen);
        QCOMPARE(window->objectName(), group);
        window->show();
        // Full screen is asked of the platform, which answers in its own time.
        QCoreApplication::processEvents();
        QCOMPARE(window->geometry() == window->screen()->geometry(), full);
        QCOMPARE(WindowSize::isShownFullScreen(window.get()), full);
        window->close();
    }
    // What is written back is the state the window was in.
    QCOMPARE(QSettings(file, QSettings::IniFormat).value(group + "/fullScreen").toString(),
             full ? QString("true") : QString("false"));
}

void tst_ScreenScales::fullScreenOnF11()
{
    Screens screens;
    for (const QString name : {"game", "results"}) {
        const std::unique_ptr<QWidget> window = screens.make(name);
        window->show();
        const QRect normal = window->geometry();
        QWidget *target = window->focusWidget() ? window->focusWidget() : window.get();
        QTest::keyClick(target, Qt::Key_F11);
        QTRY_COMPARE(window->geometry(), window->screen()->geometry());
        QTest::keyClick(target, Qt::Key_F11);
        QTRY_COMPARE(window->geometry(), normal);
    }
}

void tst_ScreenScales::fullScreenKeptOnlyOnceShown()
{
    // Closed between F11 and the platform's answer: full screen was asked,
    // never shown, and is not what the window opens at next time.
    QTemporaryDir dir;
    const QString file = dir.filePath("tembrel.conf");
    WindowSize::keepIn(file);
    const auto forget = qScopeGuard([] { WindowSize::keepIn(QString()); });
    Screens screens;
    const std::unique_ptr<QWidget> window = screens.make("game");
    window->show();
    QTest::keyClick(window.get(), Qt::Key_F11);
    QVERIFY(!WindowSize::isShownFullScreen(window.get()));
    window->close();
    QCOMPARE(QSettings(file, QSettings::IniFormat).value("frmGame/fullScreen").toString(),
             QString("false"));
}

void tst_ScreenScales::placedWithTheFrameInside_data()
{
    // The window's height against the available area's, and how far below
    // the area's top the window (its frame's top, before it is shown) goes.
    QTest::addColumn<int>("lessThanArea");
    QTest::addColumn<int>("top");
    QTest::newRow("room to spare: centred") << 200 << 100;
    QTest::newRow("room for a title bar: above the centre") << 30 << 0;
    QTest::newRow("as tall as the area: at its top") << 0 << 0;
    QTest::newRow("taller than the area: its title bar on screen") << -100 << 0;
}

void tst_ScreenScales::placedWithTheFrameInside()
{
    QFETCH(int, lessThanArea);
    QFETCH(int, top);
    QWidget window;
    const QRect area = window.screen()->availableGeometry();
    window.resize(400, area.height() - lessThanArea);
    WindowSize::centre(&window);
    QCOMPARE(window.pos().y(), area.top() + top);
    QCOMPARE(window.pos().x(), area.left() + (area.width() - 400) / 2);
    // Once shown, with the frame the platform gives it, the frame is centred.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    WindowSize::centre(&window);
    const QRect frame = window.frameGeometry();
    if (frame.height() <= area.height())
        QVERIFY2(
            qAbs(frame.center().y() - area.center().y()) <= 1,
            qPrintable(
                QString("frame %1 px off centre").arg(frame.center().y() - area.center().y())));
    else
        QCOMPARE(frame.top(), area.top());
}

void tst_ScreenScales::optionCirclesFollowTheScale()
{
    // The program's style: the circle beside each option is drawn at the
    // screen's scale, like its caption, not at the desktop's fixed size.
    QApplication::setStyle(new ProgramStyle);
    Screens screens;
    const std::unique_ptr<QWidget> window = screens.make("options");
    window->show();
    auto *mainWindow = qobject_cast<QMainWindow *>(window.get());
    QVERIFY(mainWindow);
    QWidget *area = mainWindow->centralWidget();
    const QSize design = area->size();
    auto *option = window->findChild<QRadioButton *>("optLevel10");
    QVERIFY(option);
    QRadioButton outside; // on no screen: the desktop's size
    const int desktop =
        option->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &outside);
    for (const qreal scale : {0.6, 1.0, 2.0}) {
        window->resize(window->size() - area->size() + design * scale);
        const int circle =
            option->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, option);
        QVERIFY2(
            qAbs(circle - desktop * scale) <= 1,
            qPrintable(
                QString("at %1: %2 px, the desktop's %3").arg(scale).arg(circle).arg(desktop)));
        // ... and stays inside its button.
        QStyleOptionButton drawn;
        drawn.initFrom(option);
        const QRect indicator =
            option->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &drawn, option);
        QVERIFY(option->rect().contains(indicator));
    }
}

QTEST_MAIN(tst_ScreenScales)
#include "tst_ScreenScales.moc"
