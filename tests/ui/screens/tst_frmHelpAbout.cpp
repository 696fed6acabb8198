/*
 * Tests the about dialog: its window properties, its two red caption labels, which keys close it,
 * and how the plain and lit OK pictures swap as the mouse passes. Each slot builds its own dialog,
 * so no state carries from one slot to the next. The texts and keys slots are data-driven and run
 * once for each row that their _data slot adds.
 */
#include "screens/frmHelpAbout.h"

#include <QLabel>
#include <QRegularExpression>
#include <QTest>

using namespace tembrel;

class tst_frmHelpAbout : public QObject {
    Q_OBJECT

private slots:
    void window();
    void texts_data();
    void texts();
    void keys_data();
    void keys();
    void okHover();
};

void tst_frmHelpAbout::window()
{
    frmHelpAbout about;
    QCOMPARE(about.windowTitle(), "About Jorvel's Darts");
    // The size is read before the dialog is shown, so this is the size it has when constructed.
    QCOMPARE(about.size(), QSize(527, 338));
    // It can be resized, and it scales its layout (tst_ScreenScales).
    QVERIFY(about.minimumSize() != about.maximumSize());
    QVERIFY(about.isModal());
    QVERIFY(about.windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(about.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(!about.windowIcon().isNull());
    // Both OK pictures share one rectangle, so showing one and hiding the other looks like a
    // single button changing state.
    QCOMPARE(about.findChild<QWidget *>("imgOK")->geometry(), QRect(392, 280, 100, 35));
    QCOMPARE(about.findChild<QWidget *>("imgOkAan")->geometry(), QRect(392, 280, 100, 35));
}

void tst_frmHelpAbout::texts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("pattern");
    // Each pattern is anchored with ^ and $, so any extra leading or trailing text fails; the
    // escaped dot in 1\\.0 matches only a literal dot.
    QTest::newRow("lblKop") << "lblKop" << QRect(48, 24, 433, 73)
                            << "^Jorvel's Darts Tembrel Version 1\\.0$";
    // The address must belong to no one: a reserved example domain.
    QTest::newRow("lblJorvel1") << "lblJorvel1" << QRect(240, 200, 233, 57)
                                << "^For questions/suggestions, send me a mail : "
                                   "[a-z0-9.]+@example\\.org$";
}

void tst_frmHelpAbout::texts()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, pattern);

    frmHelpAbout about;
    const auto *label = about.findChild<QLabel *>(name);
    QVERIFY(label);
    // On failure the message printed is the label's actual text, which shows what did not match.
    QVERIFY2(QRegularExpression(pattern).match(label->text()).hasMatch(),
             qPrintable(label->text()));
    QCOMPARE(label->geometry(), geometry);
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(192, 0, 0));
    QVERIFY(label->font().bold());
    QVERIFY(label->font().italic());
    QCOMPARE(label->font().family(), "Arial");
    QVERIFY(label->wordWrap());
    QVERIFY(label->alignment() & Qt::AlignHCenter);
    QVERIFY(!label->autoFillBackground());
    // Wrapped within its width, the whole text fits its height.
    const QRect needed = label->fontMetrics().boundingRect(
        QRect(0, 0, geometry.width(), 10000), Qt::TextWordWrap | Qt::AlignHCenter, label->text());
    QVERIFY2(needed.width() <= geometry.width() && needed.height() <= geometry.height(),
             qPrintable(QStringLiteral("needs %1 x %2").arg(needed.width()).arg(needed.height())));
}

void tst_frmHelpAbout::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");
    // Return and keypad Enter are separate key codes and both must close the dialog, while Space
    // must not, so a dialog that closes on any key fails.
    QTest::newRow("Enter") << int(Qt::Key_Return) << true;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << true;
    QTest::newRow("Esc") << int(Qt::Key_Escape) << true;
    QTest::newRow("Space") << int(Qt::Key_Space) << false;
}

void tst_frmHelpAbout::keys()
{
    QFETCH(int, key);
    QFETCH(bool, closes);
    frmHelpAbout about;
    // The key is sent only after the window is exposed; otherwise the click could reach a window
    // that is not yet mapped.
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QTest::keyClick(&about, Qt::Key(key));
    QCOMPARE(about.isVisible(), !closes);
}

void tst_frmHelpAbout::okHover()
{
    frmHelpAbout about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QWidget *ok = about.findChild<QWidget *>("imgOK");
    QWidget *okLit = about.findChild<QWidget *>("imgOkAan");

    // Passing over the plain picture hides it and shows the lit picture in its place.
    QTest::mouseMove(ok);
    QVERIFY(!okLit->isHidden());
    QVERIFY(ok->isHidden());
    // Over the title the pair stays lit: the title is no background.
    QTest::mouseMove(about.findChild<QWidget *>("lblKop"));
    QVERIFY(!okLit->isHidden());
    // The point (20, 300) lies left of the OK pictures, which start at x 392, so it is on the bare
    // dialog background, and that puts the pair back to plain.
    QTest::mouseMove(&about, QPoint(20, 300));
    QVERIFY(okLit->isHidden());
    QVERIFY(!ok->isHidden());

    // The pair is lit again first, because the lit picture is hidden, and cannot be clicked, until
    // the pointer passes over the plain one.
    QTest::mouseMove(ok);
    QTest::mouseClick(okLit, Qt::LeftButton);
    QVERIFY(!about.isVisible());
}

QTEST_MAIN(tst_frmHelpAbout)
#include "tst_frmHelpAbout.moc"
