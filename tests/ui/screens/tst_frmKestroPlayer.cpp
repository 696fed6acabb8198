// Mouse moves go through the window, so the widget under the pointer gets
// them as it would from a real mouse.
#define QTEST_QPA_MOUSE_HANDLING

#include "HistoryFault.h"
#include "TemporaryHistory.h"
#include "match/ResultsSheet.h"
#include "screens/frmKestroPlayer.h"
#include "widgets/ImageButtonPair.h"
#include "widgets/OptionGroupFrame.h"

#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace tembrel;
using namespace tembrel::test;

// The options screen driven through its real widgets: what it shows, the
// keyboard, the image buttons, and what OK and Cancel do.
class tst_frmKestroPlayer : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test: a fresh screen, default options and the English locale, so each test
    // starts from the same state.
    void init();
    void cleanup();

    void window();
    void layout_data();
    void layout();
    void startsWithTheDefaults();
    void choices_data();
    void choices();
    void startScoreByIndex_data();
    void startScoreByIndex();
    void enterWithAnOptionFocusedRunsOk_data();
    void enterWithAnOptionFocusedRunsOk();
    void selectionsSurviveHiding();
    void cancelEndsTheProgram_data();
    void cancelEndsTheProgram();
    void tabMovesBetweenGroups();
    void arrowsMoveWithinAGroup_data();
    void arrowsMoveWithinAGroup();
    void hover_data();
    void hover();
    void statisticsMenu();
    void formLine_data();
    void formLine();
    void formFollowsTheStartScore();
    void formChoosesTheLevel_data();
    void formChoosesTheLevel();

private:
    QWidget *child(const QString &name) const;
    QRadioButton *option(const QString &name) const;
    // "click:name" clicks a control (a lit image button is lit first by
    // passing over its plain picture); "key:Down", "key:Tab", ... goes to
    // the focused control.
    void perform(const QString &action);
    // The screen reads the form from history from now on.
    void readFormFrom(TemporaryHistory &history);
    // The form line, or "" when it is hidden.
    QString shownForm() const;

    MatchOptions m_options;
    std::unique_ptr<frmKestroPlayer> m_screen;
};

void tst_frmKestroPlayer::init()
{
    // English makes numbers such as 37.6 use a dot; formLine sets another locale for its German
    // row.
    QLocale::setDefault(QLocale(QLocale::English));
    // The options are reset before the screen is built with them; the tests later read m_options
    // to see what OK stored.
    m_options = {};
    m_screen = std::make_unique<frmKestroPlayer>(m_options);
    m_screen->show();
    m_screen->activateWindow();
    // Waiting until the window is active makes focusWidget and the key clicks refer to this
    // window.
    QVERIFY(QTest::qWaitForWindowActive(m_screen.get()));
}

void tst_frmKestroPlayer::cleanup()
{
    // Destroying the screen here means the next init's screen is the only one shown, which
    // window() checks by counting visible top-level windows.
    m_screen.reset();
}

namespace {

// Keeps count matches from start that the person won, each with points in
// darts, a day apart.
void keepWon(TemporaryHistory &history, int start, int count, int points, int darts)
{
    // A count of zero keeps nothing; each kept match is one Day after the previous one, starting
    // from T0.
    for (int i = 0; i < count; ++i)
        history.keepWon(T0 + i * Day, start, points, darts);
}

// Three matches of 501 in 40 darts: an average of 37.575, nearest level 5
// from 501. Three of 170 in 6 darts: 85.0, nearest level 9 from 170.
constexpr int FormMatchDarts501 = 40;
// The averages are per three darts: 501 / 40 × 3 = 37.575, which the tests expect shown as 37.6,
// and 170 / 6 × 3 = 85.0.
constexpr int FormMatchDarts170 = 6;

} // namespace

void tst_frmKestroPlayer::readFormFrom(TemporaryHistory &history)
{
    // The lambda captures the store pointer, so it stays usable only while the TemporaryHistory
    // lives; every caller keeps its history alive until the test ends.
    HistoryStore *store = history.store();
    QVERIFY(store);
    m_screen->readFormWith([store](int start) { return store->recentForm(start); });
}

QString tst_frmKestroPlayer::shownForm() const
{
    auto *line = m_screen->findChild<QLabel *>("lblForm");
    auto *button = m_screen->findChild<QPushButton *>("cmdForm");
    // qFatal rather than QVERIFY, because the QtTest check macros return void and cannot be used
    // in a function that returns a value; a missing control stops the whole run.
    if (!line || !button)
        qFatal("no form line");
    // The line and its button come and go together.
    if (line->isVisible() != button->isVisible())
        return "line and button differ";
    return line->isVisible() ? line->text() : QString();
}

QWidget *tst_frmKestroPlayer::child(const QString &name) const
{
    auto *widget = m_screen->findChild<QWidget *>(name);
    // Fails hard for the same reason as in shownForm; callers can then use the pointer without a
    // null check.
    if (!widget)
        qFatal("no control %s", qPrintable(name));
    return widget;
}

QRadioButton *tst_frmKestroPlayer::option(const QString &name) const
{
    // qobject_cast gives null if the named control exists but is not a radio button.
    return qobject_cast<QRadioButton *>(child(name));
}

void tst_frmKestroPlayer::perform(const QString &action)
{
    // section splits at the first colon: "click:imgOkAan" gives "click" and "imgOkAan", and
    // section(':', 1) keeps everything after that colon.
    const QString what = action.section(':', 0, 0);
    const QString target = action.section(':', 1);
    if (what == "click") {
        if (target.endsWith("Aan")) {
            // Only two lit names are used; any other name ending in "Aan" maps to imgCancel.
            const QString plain = target == "imgOkAan" ? "imgOK" : "imgCancel";
            // Passing over the plain picture makes the lit one visible, so the click that follows
            // reaches it.
            QTest::mouseMove(child(plain));
        }
        QTest::mouseClick(child(target), Qt::LeftButton);
    } else if (what == "key") {
        // Built once on first use and shared by every later call.
        static const QHash<QString, Qt::Key> keys{
            {"Down", Qt::Key_Down},      {"Up", Qt::Key_Up},         {"Left", Qt::Key_Left},
            {"Right", Qt::Key_Right},    {"Tab", Qt::Key_Tab},       {"Return", Qt::Key_Return},
            {"Enter", Qt::Key_Enter},    {"Escape", Qt::Key_Escape}, {"Space", Qt::Key_Space},
            {"Backtab", Qt::Key_Backtab}};
        // An unknown key name fails the test and prints the action that held it.
        QVERIFY2(keys.contains(target), qPrintable(action));
        // Keys go to the window's focus control, as the window system sends them.
        QWidget *focus = m_screen->focusWidget();
        QVERIFY2(focus, qPrintable(action));
        QTest::keyClick(focus, keys.value(target));
    } else {
        // Any prefix other than click or key fails at once, so a mistyped row is reported instead
        // of doing nothing.
        QFAIL(qPrintable("unknown action " + action));
    }
}

void tst_frmKestroPlayer::window()
{
    QCOMPARE(m_screen->windowTitle(), QString("Kestro Player"));
    const Qt::WindowFlags flags = m_screen->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!m_screen->windowIcon().isNull());

    // The client area below the (menu) bar is 605 x 221; the window can be
    // resized, and the layout scales with it (tst_ScreenScales).
    QWidget *client = m_screen->centralWidget();
    QCOMPARE(client->size(), QSize(605, 221));
    // The client's bottom-right corner matches the window's, so the client fills the window below
    // the bar, with nothing under it or to its right.
    QCOMPARE(client->geometry().bottomRight(), m_screen->rect().bottomRight());
    QVERIFY(m_screen->minimumSize() != m_screen->maximumSize());

    // Centred, give or take the window frame's few pixels.
    const QPoint offCentre =
        m_screen->geometry().center() - m_screen->screen()->availableGeometry().center();
    // manhattanLength is |x| + |y|, so the centres may differ by up to 8 pixels in total across
    // both axes.
    QVERIFY2(offCentre.manhattanLength() <= 8,
             qPrintable(QString("%1, %2").arg(offCentre.x()).arg(offCentre.y())));

    // Only the screen's own window is shown.
    int visible = 0;
    // init made the screen, so a count of 1 means no other top-level window is showing.
    for (QWidget *w : QApplication::topLevelWidgets())
        visible += w->isVisible() ? 1 : 0;
    QCOMPARE(visible, 1);
}

// Options are placed inside their frame: optLegs1 sits at (8, 24) within fraSets, which is itself
// at (8, 24) in the client.
void tst_frmKestroPlayer::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry"); // in the parent: the client or a frame
    QTest::addColumn<QString>("text");
    QTest::newRow("lblKop0") << "lblKop0" << QRect(16, 8, 81, 17) << "Legs";
    QTest::newRow("lblKop1") << "lblKop1" << QRect(128, 8, 81, 17) << "Sets";
    QTest::newRow("lblKop2") << "lblKop2" << QRect(240, 8, 81, 17) << "Start at";
    QTest::newRow("lblKop3") << "lblKop3" << QRect(352, 8, 81, 17) << "Level";
    QTest::newRow("fraSets") << "fraSets" << QRect(8, 24, 97, 145) << "";
    QTest::newRow("fraSetsCount") << "fraSetsCount" << QRect(120, 24, 97, 145) << "";
    QTest::newRow("fraStart") << "fraStart" << QRect(232, 24, 97, 145) << "";
    QTest::newRow("fraLevel") << "fraLevel" << QRect(344, 24, 249, 145) << "";
    QTest::newRow("optLegs1") << "optLegs1" << QRect(8, 24, 81, 17) << "Single leg";
    // Options are 24 px apart, so the fifth of a group is at 24 + 4 × 24 = 120.
    QTest::newRow("optLegs5") << "optLegs5" << QRect(8, 120, 81, 17) << "Best of 9";
    QTest::newRow("optSets1") << "optSets1" << QRect(8, 24, 81, 17) << "Single set";
    QTest::newRow("optSets4") << "optSets4" << QRect(8, 96, 81, 17) << "Best of 7";
    QTest::newRow("optStart1") << "optStart1" << QRect(16, 24, 73, 17) << "170";
    QTest::newRow("optStart5") << "optStart5" << QRect(16, 120, 73, 17) << "1001";
    QTest::newRow("optLevel1") << "optLevel1" << QRect(8, 24, 113, 17) << "1 - Never did it";
    QTest::newRow("optLevel5") << "optLevel5" << QRect(8, 120, 113, 17) << "5 - Good";
    // Level runs in two columns: options 1 to 5 at x 8 and 6 to 10 at x 128, each from y 24 to y
    // 120.
    QTest::newRow("optLevel6") << "optLevel6" << QRect(128, 24, 113, 17) << "6 - Well trained";
    QTest::newRow("optLevel10") << "optLevel10" << QRect(128, 120, 113, 17) << "10 - Unbeatable";
    QTest::newRow("imgCancel") << "imgCancel" << QRect(376, 176, 100, 35) << "";
    QTest::newRow("imgCancelAan") << "imgCancelAan" << QRect(376, 176, 100, 35) << "";
    QTest::newRow("imgOK") << "imgOK" << QRect(488, 176, 100, 35) << "";
    QTest::newRow("imgOkAan") << "imgOkAan" << QRect(488, 176, 100, 35) << "";
}

void tst_frmKestroPlayer::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QWidget *widget = child(name);
    QCOMPARE(widget->geometry(), geometry);
    // Frames and pictures carry an empty text, so only labels with an expected text are compared;
    // radio buttons are always compared.
    if (auto *label = qobject_cast<QLabel *>(widget); label && !text.isEmpty())
        QCOMPARE(label->text(), text);
    if (auto *button = qobject_cast<QRadioButton *>(widget))
        QCOMPARE(button->text(), text);
    // Headings sit on the background, options inside their frames.
    if (name.startsWith("lbl") || name.startsWith("fra") || name.startsWith("img"))
        QCOMPARE(widget->parentWidget(), m_screen->centralWidget());
    if (name.startsWith("lblKop")) {
        auto *label = qobject_cast<QLabel *>(widget);
        QVERIFY(label->font().bold());
        QCOMPARE(label->font().pointSizeF(), 9.75);
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(192, 0, 0));
        QVERIFY(!label->autoFillBackground());
    }
    if (name.startsWith("fra"))
        QCOMPARE(widget->palette().color(QPalette::Window), QColor(192, 192, 192));
    if (name.startsWith("opt")) {
        // Bold 8.25 pt, in a narrower face where that is what it takes for
        // the whole caption to fit.
        QVERIFY(widget->font().bold());
        QVERIFY(widget->font().pointSizeF() <= 8.25 && widget->font().pointSizeF() >= 6);
        // A size hint no wider than the control means the caption is drawn without being cut off.
        QVERIFY(widget->sizeHint().width() <= widget->width());
    }
}

void tst_frmKestroPlayer::startsWithTheDefaults()
{
    const QStringList checked{"optLegs1", "optSets1", "optStart3", "optLevel4"};
    // Every radio button in every group is checked against the list, so exactly these four may be
    // selected.
    for (QRadioButton *button : m_screen->findChildren<QRadioButton *>())
        QCOMPARE(button->isChecked(), checked.contains(button->objectName()));
    QCOMPARE(option("optLegs1")->text(), QString("Single leg"));
    QCOMPARE(option("optSets1")->text(), QString("Single set"));
    QCOMPARE(option("optStart3")->text(), QString("501"));
    QCOMPARE(option("optLevel4")->text(), QString("4 - Normal"));

    // The keyboard starts in the Legs group; both image buttons are plain.
    QCOMPARE(m_screen->focusWidget(), option("optLegs1"));
    QVERIFY(child("imgOK")->isVisible() && !child("imgOkAan")->isVisible());
    QVERIFY(child("imgCancel")->isVisible() && !child("imgCancelAan")->isVisible());
    // Nothing is stored before OK.
    QCOMPARE(m_options, MatchOptions{});
}

void tst_frmKestroPlayer::choices_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<int>("legs");
    QTest::addColumn<int>("sets");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("level");

    QTest::newRow("untouched, Enter") << QStringList{"key:Return"} << 1 << 1 << 501 << 4;
    QTest::newRow("untouched, lit OK clicked")
        << QStringList{"click:imgOkAan"} << 1 << 1 << 501 << 4;
    QTest::newRow("clicked Best of 9, Best of 3, 1001, Unbeatable, Enter")
        << QStringList{"click:optLegs5", "click:optSets2", "click:optStart5", "click:optLevel10",
                       "key:Return"}
        << 5 << 2 << 1001 << 10;
    // Traced from optLegs1: four Downs reach optLegs5; Tab enters Sets on optSets1 and Down
    // selects optSets2; Tab enters Start on optStart3 and two Downs reach optStart5; Tab enters
    // Level on optLevel4 and six Downs reach optLevel10; Return confirms.
    QTest::newRow("the same by keys only")
        << QStringList{"key:Down", "key:Down", "key:Down", "key:Down", "key:Tab",   "key:Down",
                       "key:Tab",  "key:Down", "key:Down", "key:Tab",  "key:Down",  "key:Down",
                       "key:Down", "key:Down", "key:Down", "key:Down", "key:Return"}
        << 5 << 2 << 1001 << 10;
    QTest::newRow("keypad Enter") << QStringList{"click:optStart1", "key:Enter"} << 1 << 1 << 170
                                  << 4;
    QTest::newRow("lowest of everything, OK clicked")
        << QStringList{"click:optStart1", "click:optLevel1", "click:imgOkAan"} << 1 << 1 << 170
        << 1;
    QTest::newRow("Best of 7 sets, 701, Embassy")
        << QStringList{"click:optSets4", "click:optStart4", "click:optLevel9", "key:Return"} << 1
        << 4 << 701 << 9;
    // From optLegs1, Up wraps to optLegs5 and two Lefts reach optLegs3; two Tabs enter Start on
    // optStart3 and Up selects optStart2, which is 301.
    QTest::newRow("301 by Up, Best of 5 legs by Left twice from the top")
        << QStringList{"key:Up",  "key:Left", "key:Left",  "key:Tab",
                       "key:Tab", "key:Up",   "key:Return"}
        << 3 << 1 << 301 << 4;
    // A later click in the same group replaces the earlier one, so optLegs4 and optLevel2 are the
    // ones that stand.
    QTest::newRow("a changed mind")
        << QStringList{"click:optLegs2", "click:optLegs4", "click:optLevel7", "click:optLevel2",
                       "key:Return"}
        << 4 << 1 << 501 << 2;
}

void tst_frmKestroPlayer::choices()
{
    QFETCH(QStringList, actions);
    QFETCH(int, legs);
    QFETCH(int, sets);
    QFETCH(int, start);
    QFETCH(int, level);

    QSignalSpy ok(m_screen.get(), &frmKestroPlayer::okClicked);
    QSignalSpy cancelled(m_screen.get(), &frmKestroPlayer::cancelled);
    for (const QString &action : actions) {
        // Checked before each action, so an OK that fires too early is reported together with the
        // action that followed it.
        QVERIFY2(ok.isEmpty(), qPrintable("OK before " + action));
        perform(action);
    }
    QCOMPARE(ok.count(), 1);
    QCOMPARE(cancelled.count(), 0);
    QCOMPARE(m_options.Legs, legs);
    QCOMPARE(m_options.Sets, sets);
    QCOMPARE(m_options.Start, start);
    QCOMPARE(m_options.Level, level);
    // OK hides the screen.
    QVERIFY(!m_screen->isVisible());
}

void tst_frmKestroPlayer::startScoreByIndex_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("start");
    QTest::newRow("170") << 1 << 170;
    QTest::newRow("501") << 3 << 501;
    QTest::newRow("1001") << 5 << 1001;
}

void tst_frmKestroPlayer::startScoreByIndex()
{
    QFETCH(int, index);
    QFETCH(int, start);
    // A style may show the captions differently, with a keyboard
    // accelerator for instance: the score comes from the chosen option.
    for (int i = 1; i <= 5; ++i) {
        auto *option = qobject_cast<QAbstractButton *>(child(QString("optStart%1").arg(i)));
        QVERIFY(option);
        option->setText("&" + option->text());
    }
    // Index 1 is 170, 3 is 501 and 5 is 1001, whatever the captions now say.
    perform(QString("click:optStart%1").arg(index));
    perform("key:Return");
    QCOMPARE(m_options.Start, start);
}

void tst_frmKestroPlayer::enterWithAnOptionFocusedRunsOk_data()
{
    QTest::addColumn<QString>("focused");
    QTest::addColumn<int>("key");
    QTest::newRow("Legs option, Return") << "optLegs3" << int(Qt::Key_Return);
    QTest::newRow("Start option, Return") << "optStart2" << int(Qt::Key_Return);
    QTest::newRow("Level option, keypad Enter") << "optLevel8" << int(Qt::Key_Enter);
}

void tst_frmKestroPlayer::enterWithAnOptionFocusedRunsOk()
{
    QFETCH(QString, focused);
    QFETCH(int, key);
    // The click selects the option and gives it focus, which the next line confirms.
    QTest::mouseClick(option(focused), Qt::LeftButton);
    QCOMPARE(m_screen->focusWidget(), option(focused));

    // A radio button would not take Enter itself; the screen must see it
    // first, and the option keeps its selection.
    QSignalSpy ok(m_screen.get(), &frmKestroPlayer::okClicked);
    // The key is sent straight to the radio button, not through the window, so it starts at the
    // option itself.
    QTest::keyClick(option(focused), Qt::Key(key));
    QCOMPARE(ok.count(), 1);
    QVERIFY(option(focused)->isChecked());
    QVERIFY(!m_screen->isVisible());
}

void tst_frmKestroPlayer::selectionsSurviveHiding()
{
    perform("click:optLegs3");
    perform("click:optLevel6");
    perform("key:Return");
    QVERIFY(!m_screen->isVisible());

    m_screen->show();
    m_screen->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_screen.get()));
    QVERIFY(option("optLegs3")->isChecked());
    QVERIFY(option("optLevel6")->isChecked());
    // The options are reset before the second Return, so the comparison proves that this OK wrote
    // them again. MatchOptions lists legs, sets, level and start in that order.
    m_options = {};
    perform("key:Return");
    QCOMPARE(m_options, (MatchOptions{3, 1, 6, 501}));
}

void tst_frmKestroPlayer::cancelEndsTheProgram_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Esc") << "Esc";
    QTest::newRow("Esc with a Level option focused") << "Esc on level";
    QTest::newRow("lit Cancel clicked") << "Cancel";
    QTest::newRow("close box") << "close";
}

void tst_frmKestroPlayer::cancelEndsTheProgram()
{
    QFETCH(QString, how);
    QSignalSpy ok(m_screen.get(), &frmKestroPlayer::okClicked);
    QSignalSpy cancelled(m_screen.get(), &frmKestroPlayer::cancelled);
    if (how == "Esc") {
        perform("key:Escape");
    } else if (how == "Esc on level") {
        perform("click:optLevel7");
        perform("key:Escape");
        // Esc does not undo the level that was just chosen.
        QVERIFY(option("optLevel7")->isChecked());
    } else if (how == "Cancel") {
        perform("click:imgCancelAan");
    } else {
        // close() returning true means the close was accepted rather than ignored.
        QVERIFY(m_screen->close());
    }
    QCOMPARE(cancelled.count(), 1);
    QCOMPARE(ok.count(), 0);
    // Nothing is confirmed on the way out.
    QCOMPARE(m_options, MatchOptions{});
}

void tst_frmKestroPlayer::tabMovesBetweenGroups()
{
    // Tab enters each group on its selected option, in the order Legs,
    // Sets, Start at, Level, and wraps round; Shift+Tab goes back.
    perform("click:optStart5");
    perform("click:optLegs2");
    // The fifth step wraps from Level back to Legs and on to Sets.
    const QStringList forward{"optSets1", "optStart5", "optLevel4", "optLegs2", "optSets1"};
    for (const QString &expected : forward) {
        perform("key:Tab");
        QCOMPARE(m_screen->focusWidget()->objectName(), expected);
    }
    const QStringList backward{"optLegs2", "optLevel4", "optStart5", "optSets1"};
    for (const QString &expected : backward) {
        perform("key:Backtab");
        QCOMPARE(m_screen->focusWidget()->objectName(), expected);
    }
    // Moving through the groups selects nothing new.
    QVERIFY(option("optLegs2")->isChecked());
    QVERIFY(option("optStart5")->isChecked());
    QVERIFY(option("optLevel4")->isChecked());
}

void tst_frmKestroPlayer::arrowsMoveWithinAGroup_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("to");
    QTest::newRow("Legs down") << "optLegs1"
                               << "Down"
                               << "optLegs2";
    QTest::newRow("Legs right") << "optLegs1"
                                << "Right"
                                << "optLegs2";
    QTest::newRow("Legs up wraps to the last") << "optLegs1"
                                               << "Up"
                                               << "optLegs5";
    QTest::newRow("Sets down wraps to the first") << "optSets5"
                                                  << "Down"
                                                  << "optSets1";
    QTest::newRow("Start left") << "optStart3"
                                << "Left"
                                << "optStart2";
    QTest::newRow("Level down the first column") << "optLevel4"
                                                 << "Down"
                                                 << "optLevel5";
    // Down from the foot of the first column moves on to the head of the second.
    QTest::newRow("Level from the first column's foot to the second's head") << "optLevel5"
                                                                             << "Down"
                                                                             << "optLevel6";
    // Right from optLevel2 goes to optLevel3, the next index, and not to optLevel7 beside it.
    QTest::newRow("Level right goes by index, not sideways") << "optLevel2"
                                                             << "Right"
                                                             << "optLevel3";
    QTest::newRow("Level up from the second column's head") << "optLevel6"
                                                            << "Up"
                                                            << "optLevel5";
    QTest::newRow("Level left from the second column") << "optLevel8"
                                                       << "Left"
                                                       << "optLevel7";
    QTest::newRow("Level down wraps from 10 to 1") << "optLevel10"
                                                   << "Down"
                                                   << "optLevel1";
}

void tst_frmKestroPlayer::arrowsMoveWithinAGroup()
{
    QFETCH(QString, from);
    QFETCH(QString, key);
    QFETCH(QString, to);
    perform("click:" + from);
    perform("key:" + key);
    QCOMPARE(m_screen->focusWidget()->objectName(), to);
    QVERIFY(option(to)->isChecked());
    // An arrow moves the selection along with the focus, so the option left behind is no longer
    // checked.
    QVERIFY(!option(from)->isChecked());
    // The other groups keep their selection.
    int checked = 0;
    for (QRadioButton *button : m_screen->findChildren<QRadioButton *>())
        checked += button->isChecked() ? 1 : 0;
    // Four groups with one selection each.
    QCOMPARE(checked, 4);
}

void tst_frmKestroPlayer::hover_data()
{
    // Where the mouse passes, in order, and which pairs are lit after it.
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<bool>("okLit");
    QTest::addColumn<bool>("cancelLit");
    QTest::newRow("over OK") << QStringList{"imgOK"} << true << false;
    QTest::newRow("over Cancel") << QStringList{"imgCancel"} << false << true;
    QTest::newRow("OK, then Cancel") << QStringList{"imgOK", "imgCancel"} << false << true;
    QTest::newRow("Cancel, then OK") << QStringList{"imgCancel", "imgOK"} << true << false;
    QTest::newRow("OK, then the background")
        << QStringList{"imgOK", "background"} << false << false;
    QTest::newRow("Cancel, then the Level frame")
        << QStringList{"imgCancel", "fraLevel"} << false << false;
    QTest::newRow("OK, still over it") << QStringList{"imgOK", "imgOkAan"} << true << false;
    // Only the background and the Level frame set the pairs back.
    QTest::newRow("OK, then a Level option") << QStringList{"imgOK", "optLevel9"} << true << false;
    QTest::newRow("OK, then the Legs frame") << QStringList{"imgOK", "fraSets"} << true << false;
}

void tst_frmKestroPlayer::hover()
{
    QFETCH(QStringList, path);
    QFETCH(bool, okLit);
    QFETCH(bool, cancelLit);
    // Start from the background: a move to where the pointer already is
    // would not arrive.
    QTest::mouseMove(m_screen->centralWidget(), QPoint(300, 200));
    for (const QString &place : path) {
        if (place == "background")
            QTest::mouseMove(m_screen->centralWidget(), QPoint(300, 200));
        else if (place.startsWith("fra"))
            QTest::mouseMove(child(place), QPoint(2, 2)); // on the frame, not an option
        else
            QTest::mouseMove(child(place));
    }
    // Both the lit state and the two pictures' visibility are checked, so they have to agree.
    QCOMPARE(m_screen->okButton()->isLit(), okLit);
    QCOMPARE(child("imgOkAan")->isVisible(), okLit);
    QCOMPARE(child("imgOK")->isVisible(), !okLit);
    QCOMPARE(m_screen->cancelButton()->isLit(), cancelLit);
    QCOMPARE(child("imgCancelAan")->isVisible(), cancelLit);
    QCOMPARE(child("imgCancel")->isVisible(), !cancelLit);
}

// History > Statistics, or F3, asks the owner for the statistics screen, and
// only while the history can be read; the options stay as they are.
void tst_frmKestroPlayer::statisticsMenu()
{
    const auto *mnuHistory = m_screen->findChild<QMenu *>("mnuHistory");
    QVERIFY(mnuHistory);
    QCOMPARE(mnuHistory->title(), "History");
    QCOMPARE(mnuHistory->actions().size(), 1);
    QAction *item = mnuHistory->actions().constFirst();
    QCOMPARE(item->objectName(), "mnuStatistics");
    QCOMPARE(item->text(), "Statistics");
    QCOMPARE(item->shortcut(), QKeySequence(Qt::Key_F3));

    QSignalSpy requested(m_screen.get(), &frmKestroPlayer::statisticsRequested);
    QSignalSpy ok(m_screen.get(), &frmKestroPlayer::okClicked);
    // Sent to the window handle, so F3 is delivered the way the window system delivers it and can
    // reach the shortcut.
    QTest::keyClick(m_screen->windowHandle(), Qt::Key_F3);
    QCOMPARE(requested.count(), 1);
    // Triggering the action directly is the same as choosing it from the menu.
    item->trigger();
    QCOMPARE(requested.count(), 2);
    QCOMPARE(ok.count(), 0);
    QVERIFY(m_screen->isVisible());

    // A disabled action ignores F3, and enabling it again restores the shortcut.
    m_screen->setStatisticsAvailable(false);
    QVERIFY(!item->isEnabled());
    QTest::keyClick(m_screen->windowHandle(), Qt::Key_F3);
    QCOMPARE(requested.count(), 2);
    m_screen->setStatisticsAvailable(true);
    QTest::keyClick(m_screen->windowHandle(), Qt::Key_F3);
    QCOMPARE(requested.count(), 3);
}

void tst_frmKestroPlayer::formLine_data()
{
    QTest::addColumn<int>("matches"); // won from 501
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QString>("line");
    // With fewer than three matches no line is shown; a German locale writes the decimal with a
    // comma.
    QTest::newRow("no history yet") << 0 << "en" << true << "";
    QTest::newRow("two matches: too few") << 2 << "en" << true << "";
    QTest::newRow("three matches")
        << 3 << "en" << true << "Your form: 37.6, level 5 - Good is your match";
    QTest::newRow("three matches, German")
        << 3 << "de" << true << "Your form: 37,6, level 5 - Good is your match";
    QTest::newRow("history cannot be read") << 3 << "en" << false << "";
}

void tst_frmKestroPlayer::formLine()
{
    QFETCH(int, matches);
    QFETCH(QString, locale);
    QFETCH(bool, readable);
    QFETCH(QString, line);
    QLocale::setDefault(QLocale(locale));
    TemporaryHistory history;
    keepWon(history, 501, matches, 501, FormMatchDarts501);

    // No history read: no line.
    QCOMPARE(shownForm(), QString());
    if (readable) {
        readFormFrom(history);
    } else {
        // This reader throws a HistoryError instead of returning a form; the row expects no line
        // and no dialog.
        m_screen->readFormWith([](int) -> RecentForm {
            throw HistoryError(HistoryFault{HistoryFault::Kind::Damaged, "history.sqlite",
                                            "file is not a database"});
        });
    }
    QCOMPARE(shownForm(), line);
    // suggestedLevel is 0 when no line is shown and 5 when it is.
    QCOMPARE(m_screen->suggestedLevel(), line.isEmpty() ? 0 : 5);
    // Nothing asked or told; the options stay at their defaults.
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(option("optLevel4")->isChecked());
    QVERIFY(option("optStart3")->isChecked());
}

void tst_frmKestroPlayer::formFollowsTheStartScore()
{
    TemporaryHistory history;
    keepWon(history, 501, 3, 501, FormMatchDarts501);
    // Matches from two start scores are kept, so the line can change with the chosen start.
    keepWon(history, 170, 3, 170, FormMatchDarts170);
    readFormFrom(history);
    QCOMPARE(shownForm(), "Your form: 37.6, level 5 - Good is your match");
    // optStart1 is 170.
    perform("click:optStart1");
    QCOMPARE(shownForm(), "Your form: 85.0, level 9 - Embassy is your match");
    QCOMPARE(m_screen->suggestedLevel(), 9);
    // Down from optStart1 selects optStart2, which is 301.
    perform("key:Down"); // 301: never played
    QCOMPARE(shownForm(), QString());
    QCOMPARE(m_screen->suggestedLevel(), 0);

    // Matches played from 301 meanwhile show when the screen comes back.
    m_screen->hide();
    // 301 in 12 darts is an average of 75.25 per three darts, which the test expects shown as
    // 75.3; the level is not checked.
    keepWon(history, 301, 3, 301, 12);
    // The form is read again when the screen is shown, which is how the matches added meanwhile
    // appear.
    m_screen->show();
    QVERIFY(shownForm().startsWith("Your form: 75.3, level "));
    // Down from 301 selects optStart3, which is 501.
    perform("key:Down");
    QCOMPARE(shownForm(), "Your form: 37.6, level 5 - Good is your match");
}

void tst_frmKestroPlayer::formChoosesTheLevel_data()
{
    QTest::addColumn<int>("matches"); // won from 501
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("level"); // chosen afterwards
    QTest::newRow("F2") << 3 << "F2" << 5;
    QTest::newRow("the button clicked") << 3 << "click" << 5;
    // With only two matches there is no line, so F2 leaves the level at its default of 4.
    QTest::newRow("F2 without a line") << 2 << "F2" << 4;
}

void tst_frmKestroPlayer::formChoosesTheLevel()
{
    QFETCH(int, matches);
    QFETCH(QString, how);
    QFETCH(int, level);
    TemporaryHistory history;
    keepWon(history, 501, matches, 501, FormMatchDarts501);
    readFormFrom(history);
    perform("click:optLegs2");
    QSignalSpy ok(m_screen.get(), &frmKestroPlayer::okClicked);
    if (how == "F2")
        QTest::keyClick(m_screen->windowHandle(), Qt::Key_F2); // as the window system sends it
    else
        QTest::mouseClick(m_screen->findChild<QPushButton *>("cmdForm"), Qt::LeftButton);

    // The level's option is selected, and nothing else changes: the focus
    // stays in the Legs group, the other choices stand, no OK.
    QVERIFY(option(QString("optLevel%1").arg(level))->isChecked());
    QCOMPARE(m_screen->focusWidget(), option("optLegs2"));
    QVERIFY(option("optStart3")->isChecked());
    QCOMPARE(ok.count(), 0);
    perform("key:Return");
    // level is cast to std::int16_t because brace initialisation does not allow narrowing from
    // int.
    QCOMPARE(m_options, (MatchOptions{2, 1, static_cast<std::int16_t>(level), 501}));
}

QTEST_MAIN(tst_frmKestroPlayer)
#include "tst_frmKestroPlayer.moc"
