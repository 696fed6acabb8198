// The keyboard focus can be seen wherever the player can put it, from the
// moment a window opens: a control looks different with the focus than
// without it, also when no key has been pressed yet.

#include "ModalScript.h"
#include "RecordingDialogs.h"
#include "ScriptedRandom.h"
#include "match/MatchOptions.h"
#include "match/ResultsSheet.h"
#include "screens/frmGame.h"
#include "screens/frmHelp.h"
#include "screens/frmKestroPlayer.h"
#include "screens/frmViewResults.h"
#include "screens/frmWichDart.h"
#include "widgets/QtDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include <functional>
#include <memory>

using namespace tembrel;
using namespace tembrel::test;

namespace {

// Shows the control's window, puts the focus on the control (unless the
// window put it there itself) and compares the control's looks with the
// focus and without it.
void checkFocusShows(QWidget *control, bool focusFromWindow)
{
    QWidget *window = control->window();
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window));
    if (!focusFromWindow)
        control->setFocus(Qt::OtherFocusReason);
    QVERIFY(control->hasFocus());
    const QImage focused = control->grab().toImage();

    control->clearFocus();
    QVERIFY(!control->hasFocus());
    const QImage unfocused = control->grab().toImage();
    QVERIFY2(focused != unfocused, "the focus does not show");
}

} // namespace

class tst_FocusVisible : public QObject {
    Q_OBJECT

private slots:
    void controls_data();
    void controls();
    void messageBoxButton();
};

void tst_FocusVisible::controls_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("control");
    // True where the screen gives the control the focus when it opens.
    QTest::addColumn<bool>("focusFromWindow");

    QTest::newRow("options, first option as it opens") << "options"
                                                       << "optLegs1" << true;
    QTest::newRow("options, a level") << "options"
                                      << "optLevel4" << false;
    QTest::newRow("game, entry box as it opens") << "game"
                                                 << "txtScore" << true;
    QTest::newRow("which dart 1 as it opens") << "whichDart"
                                              << "cmdDarts1" << true;
    QTest::newRow("which dart 3") << "whichDart"
                                  << "cmdDarts3" << false;
    QTest::newRow("which dart, no check") << "whichDart"
                                          << "cmdDarts0" << false;
    QTest::newRow("results, leg list as it opens") << "results"
                                                   << "lstLegs" << true;
    QTest::newRow("results, the chart") << "results"
                                        << "chtMatch" << false;
    QTest::newRow("help, text area as it opens") << "help"
                                                 << "txtHelpText" << true;
}

void tst_FocusVisible::controls()
{
    QFETCH(QString, screen);
    QFETCH(QString, control);
    QFETCH(bool, focusFromWindow);

    MatchOptions options{1, 1, 4, 501};
    ResultsSheet history;
    ScriptedRandom random;
    RecordingDialogs dialogs;
    std::unique_ptr<QWidget> window;
    if (screen == "options") {
        window = std::make_unique<frmKestroPlayer>(options);
    } else if (screen == "game") {
        window = std::make_unique<frmGame>(options, false, random, 0, &dialogs);
    } else if (screen == "whichDart") {
        auto dialog = std::make_unique<frmWichDart>();
        dialog->setRestScore(40); // all three counts offered
        window = std::move(dialog);
    } else if (screen == "help") {
        window = std::make_unique<frmHelp>();
    } else {
        // One leg won by the person, so the list has a line to show the focus on.
        history.LegRecords.push_back(LegRecord{false, Player::You, 12, 1, 0, 0, 0});
        history.YouLegScores.push_back({100, 140, 140, 121});
        history.KestroLegScores.push_back({60, 45, 81});
        window = std::make_unique<frmViewResults>(history, options);
    }
    auto *widget = window->findChild<QWidget *>(control);
    QVERIFY2(widget, qPrintable(control));
    checkFocusShows(widget, focusFromWindow);
}

void tst_FocusVisible::messageBoxButton()
{
    // The program's own message box, as the game screen shows it. Its
    // default button draws as the default whether or not it has the focus,
    // so the focus is looked for on the other button.
    QWidget parent;
    QtDialogs dialogs(&parent);
    ModalScript script;
    script.expect([](QWidget *modal, QStringList &errors) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QAbstractButton *no = box ? box->button(QMessageBox::No) : nullptr;
        const bool active =
            QTest::qWaitFor([modal] { return QApplication::activeWindow() == modal; });
        if (!no || !active) {
            errors << "no active box with a No button";
        } else {
            no->setFocus(Qt::OtherFocusReason);
            if (!no->hasFocus())
                errors << "the No button takes no focus";
            const QImage focused = no->grab().toImage();
            no->clearFocus();
            if (no->grab().toImage() == focused)
                errors << "the focus does not show on the No button";
        }
        modal->close();
    });
    dialogs.show({"No score, correct ?", "For sure", Buttons::YesNo, Icon::None});
    QVERIFY(script.done());
    QVERIFY2(script.errors().isEmpty(), qPrintable(script.errors().join("; ")));
}

QTEST_MAIN(tst_FocusVisible)
#include "tst_FocusVisible.moc"
