/*
 * Drives the which-dart dialog through its public calls and simulated input under QTest. It checks
 * the dialog's fixed layout, which dart buttons each rest score enables, where focus starts, and
 * what NumberOfDarts reports after each way of answering. Every test builds its own dialog, and
 * most go through showActive, which sets the rest score before showing and waits for activation.
 * That way enabled states and focus are read only after the dialog has applied the score.
 * NumberOfDarts reads 3 until an answer is given, and after a button, a key or the close box the
 * dialog hides; askWaitsForTheAnswer covers the blocking ask call.
 */
#include "screens/frmWichDart.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace tembrel;

class tst_frmWichDart : public QObject {
    Q_OBJECT

private slots:
    void layout();
    void offered_data();
    void offered();
    void everyShowStartsAfresh();
    void buttonAnswers_data();
    void buttonAnswers();
    void keysPressTheFocusedButton_data();
    void keysPressTheFocusedButton();
    void tabOrder();
    void escapeDoesNothing();
    void closeBoxCountsThreeDarts();
    void askWaitsForTheAnswer();

private:
    // Finds a button by the object name cmdDarts plus k, so k 0 is the "Sorry, no check" button
    // and 1 to 3 are the dart counts.
    static QPushButton *button(const frmWichDart &dialog, int k)
    {
        return dialog.findChild<QPushButton *>(QString("cmdDarts%1").arg(k));
    }
    static void showActive(frmWichDart &dialog, int rest)
    {
        dialog.setRestScore(rest);
        dialog.show();
        // Waiting for activation matters: focus checks and key clicks below go to
        // QApplication::focusWidget(), which is the dialog's button only once its window is
        // active.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
    }
};

void tst_frmWichDart::layout()
{
    frmWichDart dialog;
    QCOMPARE(dialog.windowTitle(), QString("Wich dart"));
    QCOMPARE(dialog.size(), QSize(281, 163));
    // It can be resized, and it scales its layout (tst_ScreenScales).
    QVERIFY(dialog.minimumSize() != dialog.maximumSize());
    QVERIFY(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(dialog.windowFlags() & Qt::WindowMinMaxButtonsHint));
    QVERIFY(dialog.isModal());

    auto *kop = dialog.findChild<QLabel *>("lblKop");
    QVERIFY(kop);
    QCOMPARE(kop->text(), QString("How many darts did you use for the check ?"));
    QCOMPARE(kop->geometry(), QRect(40, 8, 201, 33));
    QVERIFY(kop->font().bold());
    QCOMPARE(kop->font().pointSizeF(), 9.75);

    QCOMPARE(button(dialog, 1)->geometry(), QRect(40, 56, 41, 41));
    QCOMPARE(button(dialog, 2)->geometry(), QRect(120, 56, 41, 41));
    QCOMPARE(button(dialog, 3)->geometry(), QRect(200, 56, 41, 41));
    QCOMPARE(button(dialog, 0)->geometry(), QRect(40, 120, 201, 25));
    QCOMPARE(button(dialog, 0)->text(), QString("Sorry, no check"));
    for (int k = 1; k <= 3; ++k) {
        QVERIFY(!button(dialog, k)->icon().isNull());
        QVERIFY(button(dialog, k)->text().isEmpty());
    }
    QCOMPARE(button(dialog, 1)->accessibleName(), QString("1 dart"));
    QCOMPARE(button(dialog, 2)->accessibleName(), QString("2 darts"));
    QCOMPARE(button(dialog, 3)->accessibleName(), QString("3 darts"));
}

void tst_frmWichDart::offered_data()
{
    QTest::addColumn<int>("rest");
    QTest::addColumn<bool>("one");
    QTest::addColumn<bool>("two");
    QTest::addColumn<QString>("focus");
    // Three darts and "Sorry, no check" are always offered.
    QTest::newRow("40: all") << 40 << true << true << "cmdDarts1";
    QTest::newRow("2: all") << 2 << true << true << "cmdDarts1";
    // The rows expect focus on the fewest darts still enabled. 39 is odd, so one dart is off and
    // focus goes to two; at 99 and 120 both one and two are off, so focus falls to three.
    QTest::newRow("39 odd") << 39 << false << true << "cmdDarts2";
    QTest::newRow("41") << 41 << false << true << "cmdDarts2";
    // 50 is the only row above 40 where one dart stays enabled.
    QTest::newRow("50 bull") << 50 << true << true << "cmdDarts1";
    QTest::newRow("98") << 98 << false << true << "cmdDarts2";
    QTest::newRow("99") << 99 << false << false << "cmdDarts3";
    QTest::newRow("100") << 100 << false << true << "cmdDarts2";
    QTest::newRow("110") << 110 << false << true << "cmdDarts2";
    QTest::newRow("120") << 120 << false << false << "cmdDarts3";
    QTest::newRow("170") << 170 << false << false << "cmdDarts3";
}

void tst_frmWichDart::offered()
{
    QFETCH(int, rest);
    QFETCH(bool, one);
    QFETCH(bool, two);
    QFETCH(QString, focus);

    frmWichDart dialog;
    showActive(dialog, rest);
    QCOMPARE(button(dialog, 1)->isEnabled(), one);
    QCOMPARE(button(dialog, 2)->isEnabled(), two);
    QVERIFY(button(dialog, 3)->isEnabled());
    QVERIFY(button(dialog, 0)->isEnabled());
    // Before any answer, the dialog reports three darts.
    QCOMPARE(dialog.NumberOfDarts(), 3);
    QVERIFY(dialog.focusWidget());
    QCOMPARE(dialog.focusWidget()->objectName(), focus);
    // Compared against the application too, so the focus is real input focus and not only the
    // dialog's remembered child.
    QCOMPARE(QApplication::focusWidget(), dialog.focusWidget());
}

void tst_frmWichDart::everyShowStartsAfresh()
{
    // After a checkout of 120 (three darts only) a checkout of 32 offers all
    // three again, with the focus back on one dart and the answer reset.
    frmWichDart dialog;
    showActive(dialog, 120);
    button(dialog, 3)->click();
    QVERIFY(dialog.isHidden());

    showActive(dialog, 32);
    QVERIFY(button(dialog, 1)->isEnabled());
    QVERIFY(button(dialog, 2)->isEnabled());
    QCOMPARE(dialog.focusWidget(), button(dialog, 1));
    QCOMPARE(dialog.NumberOfDarts(), 3);

    // Showing again must also reset an answer of 0, not only the 3 it already held after the first
    // click.
    button(dialog, 0)->click();
    QCOMPARE(dialog.NumberOfDarts(), 0);
    showActive(dialog, 32);
    QCOMPARE(dialog.NumberOfDarts(), 3);
}

void tst_frmWichDart::buttonAnswers_data()
{
    QTest::addColumn<int>("k");
    QTest::newRow("sorry, no check") << 0;
    QTest::newRow("1 dart") << 1;
    QTest::newRow("2 darts") << 2;
    QTest::newRow("3 darts") << 3;
}

void tst_frmWichDart::buttonAnswers()
{
    QFETCH(int, k);
    frmWichDart dialog;
    showActive(dialog, 40);
    // A real mouse click, so the button's press-and-release path runs rather than only its clicked
    // signal.
    QTest::mouseClick(button(dialog, k), Qt::LeftButton);
    QCOMPARE(dialog.NumberOfDarts(), k);
    QVERIFY(dialog.isHidden());
}

void tst_frmWichDart::keysPressTheFocusedButton_data()
{
    QTest::addColumn<int>("rest");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");
    QTest::newRow("space at 40") << 40 << int(Qt::Key_Space) << 1;
    QTest::newRow("enter at 40") << 40 << int(Qt::Key_Return) << 1;
    // At 41 focus starts on two darts, so Return answers 2; at 170 Space answers 3.
    QTest::newRow("enter at 41") << 41 << int(Qt::Key_Return) << 2;
    QTest::newRow("space at 170") << 170 << int(Qt::Key_Space) << 3;
}

void tst_frmWichDart::keysPressTheFocusedButton()
{
    QFETCH(int, rest);
    QFETCH(int, key);
    QFETCH(int, expected);
    frmWichDart dialog;
    showActive(dialog, rest);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QVERIFY(dialog.isHidden());
    QCOMPARE(dialog.NumberOfDarts(), expected);
}

void tst_frmWichDart::tabOrder()
{
    frmWichDart dialog;
    showActive(dialog, 40);
    QStringList order{dialog.focusWidget()->objectName()};
    // At rest 40 all four buttons are enabled, so four tabs from the first button must visit 2, 3
    // and 0 and then wrap back to 1.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(order, QStringList({"cmdDarts1", "cmdDarts2", "cmdDarts3", "cmdDarts0", "cmdDarts1"}));
}

void tst_frmWichDart::escapeDoesNothing()
{
    frmWichDart dialog;
    showActive(dialog, 40);
    // Escape must neither hide the dialog nor change the answer from its default of 3.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.NumberOfDarts(), 3);
}

void tst_frmWichDart::closeBoxCountsThreeDarts()
{
    // Built on the heap and watched by a QPointer, so that if closing deleted the dialog, the
    // pointer would read null and the check after close would fail; the test deletes it itself at
    // the end.
    QPointer<frmWichDart> dialog = new frmWichDart;
    showActive(*dialog, 40);
    QVERIFY(dialog->close());
    QVERIFY(dialog);
    QVERIFY(dialog->isHidden());
    QCOMPARE(dialog->NumberOfDarts(), 3);
    delete dialog;
}

void tst_frmWichDart::askWaitsForTheAnswer()
{
    frmWichDart dialog;
    bool wasModal = false;
    bool offeredOne = true;
    // The zero timer fires once ask has entered its own wait. The lambda then sees the dialog as
    // the active modal widget and answers by clicking two darts; at 51 one dart is expected to be
    // disabled.
    QTimer::singleShot(0, &dialog, [&] {
        wasModal = QApplication::activeModalWidget() == &dialog;
        offeredOne = button(dialog, 1)->isEnabled();
        button(dialog, 2)->click();
    });
    // ask must return only after the click, and with the chosen count.
    QCOMPARE(dialog.ask(51), 2);
    QVERIFY(wasModal);
    QVERIFY(!offeredOne);
    QVERIFY(dialog.isHidden());
}

QTEST_MAIN(tst_frmWichDart)
#include "tst_frmWichDart.moc"
