/*
 * Opens the help screen, clicks its five topic labels, moves the mouse over it and types keys,
 * then checks which of the text area and the two pictures is shown and which help text is in view.
 * It also checks the colours of the labels and the OK picture, and when the screen closes. Each
 * test makes its own frmHelp on the stack; the private init shows it and waits for it, so that
 * hover and focus behave as on a real screen. Helpers find widgets by object name, and expected
 * texts come from ExpectedHelpTexts with CR LF turned into LF.
 */
#include "ExpectedHelpTexts.h"
#include "screens/frmHelp.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

using namespace tembrel;

namespace {

// Topic labels have this colour while the mouse is not over them.
const QColor DarkRed(192, 0, 0);
// The single topic label under the mouse turns this colour.
const QColor DarkBlue(0, 0, 192);

QLabel *topic(const QWidget &help, int index)
{
    // Labels are named lblHelp0 to lblHelp4 from top to bottom; any other index finds nothing and
    // returns null.
    return help.findChild<QLabel *>(QStringLiteral("lblHelp%1").arg(index));
}

QColor colourOf(const QLabel *label)
{
    // The label's text colour, which is the colour the hover changes.
    return label->palette().color(QPalette::WindowText);
}

// The text area shows lines separated by a single line feed.
QString shownText(int n)
{
    // Text 1 is the opening text; texts 2 and 3 belong to How to Play and Tips, as topicClicks
    // pairs them.
    return QString::fromStdString(test::ExpectedHelpTexts::text(n)).replace("\r\n", "\n");
}

} // namespace

class tst_frmHelp : public QObject {
    Q_OBJECT

private slots:
    void window();
    void topicLabels_data();
    void topicLabels();
    void opensOnFirstTopic();
    void textAreaIsTheOnlyFocusableControl();
    void topicClicks_data();
    void topicClicks();
    void hoverColours();
    void movingOverTheShownItemChangesNothing_data();
    void movingOverTheShownItemChangesNothing();
    void keys_data();
    void keys();
    void litOkCloses();
    void picturesAreMadeWhenFirstShown();

private:
    void init(frmHelp &help);
    QPlainTextEdit *text(const frmHelp &help);
    // Which of the text area and the two pictures are shown, e.g. "text".
    QStringList shownItems(const frmHelp &help);
};

// Tests that need hover, focus or keys call this first, so that they act on an exposed window.
void tst_frmHelp::init(frmHelp &help)
{
    help.show();
    QVERIFY(QTest::qWaitForWindowExposed(&help));
}

QPlainTextEdit *tst_frmHelp::text(const frmHelp &help)
{
    return help.findChild<QPlainTextEdit *>("txtHelpText");
}

// Uses isHidden rather than isVisible, so the answer is the same whether or not the window itself
// is on screen.
QStringList tst_frmHelp::shownItems(const frmHelp &help)
{
    QStringList shown;
    for (const char *name : {"txtHelpText", "imgHelpMain", "imgHelpResult"}) {
        const QWidget *item = help.findChild<QWidget *>(name);
        if (item && !item->isHidden())
            shown << name;
    }
    return shown;
}

void tst_frmHelp::window()
{
    // Not shown; the checks below hold for the screen as it is built.
    frmHelp help;
    QCOMPARE(help.windowTitle(), "Help");
    QCOMPARE(help.size(), QSize(701, 502));
    // It can be resized, and it scales its layout (tst_ScreenScales).
    QVERIFY(help.minimumSize() != help.maximumSize());
    // Being modal, it blocks input to the other windows of the application while it is open.
    QVERIFY(help.isModal());
    QVERIFY(help.windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(help.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(!help.windowIcon().isNull());

    for (const char *name : {"txtHelpText", "imgHelpMain", "imgHelpResult"}) {
        const QWidget *item = help.findChild<QWidget *>(name);
        QVERIFY2(item, name);
    }
    // The text area and the two pictures share the place at (88, 24), and only one of them is
    // shown at a time.
    QCOMPARE(text(help)->geometry(), QRect(88, 24, 602, 417));
    QVERIFY(text(help)->isReadOnly());
    QCOMPARE(text(help)->palette().color(QPalette::Base), QColor(224, 224, 224));
    QVERIFY(text(help)->font().bold());
    QCOMPARE(text(help)->font().pointSizeF(), 9.75);
    for (const char *name : {"imgHelpMain", "imgHelpResult"}) {
        const auto *picture = help.findChild<QLabel *>(name);
        QCOMPARE(picture->geometry(), QRect(88, 24, 604, 419));
        // A 2-pixel frame on each side leaves 600 by 415, the size at which the pictures are made.
        QCOMPARE(picture->contentsRect().size(), QSize(600, 415));
    }
    QCOMPARE(help.findChild<QWidget *>("imgOK")->geometry(), QRect(592, 456, 100, 35));
    // The plain and lit OK pictures lie on top of each other, and hovering swaps which one is
    // hidden.
    QCOMPARE(help.findChild<QWidget *>("imgOkAan")->geometry(), QRect(592, 456, 100, 35));
}

void tst_frmHelp::topicLabels_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("0") << 0 << "Why this game" << QRect(8, 24, 73, 73);
    QTest::newRow("1") << 1 << "How to Play" << QRect(8, 124, 73, 49);
    QTest::newRow("2") << 2 << "Picture Main" << QRect(8, 200, 73, 49);
    QTest::newRow("3") << 3 << "Picture Results" << QRect(8, 276, 73, 49);
    QTest::newRow("4") << 4 << "Tips" << QRect(8, 352, 73, 49);
}

void tst_frmHelp::topicLabels()
{
    QFETCH(int, index);
    QFETCH(QString, caption);
    QFETCH(QRect, geometry);
    frmHelp help;
    const QLabel *label = topic(help, index);
    QVERIFY(label);
    QCOMPARE(label->text(), caption);
    QCOMPARE(label->geometry(), geometry);
    QVERIFY(label->font().bold());
    QCOMPARE(label->font().pointSizeF(), 13.5);
    QVERIFY(label->wordWrap());
    QVERIFY(label->alignment() & Qt::AlignHCenter);
    // With no filled background, only the text colour marks the hovered topic.
    QVERIFY(!label->autoFillBackground());
    QCOMPARE(colourOf(label), DarkRed);
}

void tst_frmHelp::opensOnFirstTopic()
{
    frmHelp help;
    init(help);
    // The opening text is help text 1, the same text that Why this game brings back.
    QCOMPARE(shownItems(help), QStringList{"txtHelpText"});
    QCOMPARE(text(help)->toPlainText(), shownText(1));
    QVERIFY(!help.findChild<QWidget *>("imgOK")->isHidden());
    QVERIFY(help.findChild<QWidget *>("imgOkAan")->isHidden());
    // Focus starts in the text area, so keys reach it without a click.
    QCOMPARE(QApplication::focusWidget(), text(help));
}

void tst_frmHelp::textAreaIsTheOnlyFocusableControl()
{
    frmHelp help;
    QVERIFY(help.focusPolicy() == Qt::NoFocus);
    QStringList focusable;
    for (const QWidget *child : help.findChildren<QWidget *>())
        if (child->focusPolicy() != Qt::NoFocus && child->parentWidget() == &help)
            focusable << child->objectName();
    QCOMPARE(focusable, QStringList{"txtHelpText"});
}

void tst_frmHelp::topicClicks_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("helpText"); // 0: none expected in view

    // helpText is the text expected after the last click; a picture topic hides the text area, so
    // those rows check no text.
    QTest::newRow("How to Play") << QList<int>{1} << "txtHelpText" << 2;
    QTest::newRow("Tips") << QList<int>{4} << "txtHelpText" << 3;
    QTest::newRow("Tips, Why this game") << QList<int>{4, 0} << "txtHelpText" << 1;
    QTest::newRow("Picture Main") << QList<int>{2} << "imgHelpMain" << 0;
    QTest::newRow("Picture Main, Tips") << QList<int>{2, 4} << "txtHelpText" << 3;
    QTest::newRow("Picture Main, Picture Results") << QList<int>{2, 3} << "imgHelpResult" << 0;
    QTest::newRow("Picture Results, Picture Main") << QList<int>{3, 2} << "imgHelpMain" << 0;
    QTest::newRow("Picture Results, How to Play") << QList<int>{3, 1} << "txtHelpText" << 2;
    QTest::newRow("Picture Main twice") << QList<int>{2, 2} << "imgHelpMain" << 0;
}

void tst_frmHelp::topicClicks()
{
    QFETCH(QList<int>, clicks);
    QFETCH(QString, shown);
    QFETCH(int, helpText);

    frmHelp help;
    init(help);
    for (int index : clicks)
        QTest::mouseClick(topic(help, index), Qt::LeftButton);

    QCOMPARE(shownItems(help), QStringList{shown});
    // Read only when the text area should be the shown item.
    if (helpText != 0)
        QCOMPARE(text(help)->toPlainText(), shownText(helpText));
}

void tst_frmHelp::hoverColours()
{
    frmHelp help;
    init(help);
    QWidget *ok = help.findChild<QWidget *>("imgOK");
    QWidget *okLit = help.findChild<QWidget *>("imgOkAan");
    auto colours = [&] {
        QList<QColor> list;
        for (int i = 0; i < 5; ++i)
            list << colourOf(topic(help, i));
        return list;
    };
    const QList<QColor> allRed(5, DarkRed);
    auto onlyBlue = [&](int index) {
        QList<QColor> list = allRed;
        list[index] = DarkBlue;
        return list;
    };

    // mouseMove on the exposed window produces real enter and leave events.
    QTest::mouseMove(topic(help, 4));
    QCOMPARE(colours(), onlyBlue(4));
    QVERIFY(okLit->isHidden());

    // From "Tips" straight onto OK: OK lit, every label red.
    QTest::mouseMove(ok);
    // Moving onto OK swaps the plain picture for the lit one and also clears the blue from Tips.
    QVERIFY(!okLit->isHidden());
    QVERIFY(ok->isHidden());
    QCOMPARE(colours(), allRed);

    // From OK onto a topic label: that label blue, OK stays lit.
    QTest::mouseMove(topic(help, 2));
    QCOMPARE(colours(), onlyBlue(2));
    QVERIFY(!okLit->isHidden());

    QTest::mouseMove(topic(help, 0));
    QCOMPARE(colours(), onlyBlue(0));

    // The background sets OK back to plain and every label to red.
    QTest::mouseMove(&help, QPoint(40, 470));
    // The point (40, 470) lies below the last topic label and left of OK, so it is bare
    // background.
    QCOMPARE(colours(), allRed);
    QVERIFY(okLit->isHidden());
    QVERIFY(!ok->isHidden());
}

void tst_frmHelp::movingOverTheShownItemChangesNothing_data()
{
    QTest::addColumn<int>("topicIndex");
    QTest::addColumn<QString>("item");
    QTest::newRow("text area") << 1 << "txtHelpText";
    QTest::newRow("game picture") << 2 << "imgHelpMain";
    QTest::newRow("results picture") << 3 << "imgHelpResult";
}

void tst_frmHelp::movingOverTheShownItemChangesNothing()
{
    // Only the bare background sets the colours and the OK pair back.
    QFETCH(int, topicIndex);
    QFETCH(QString, item);
    frmHelp help;
    init(help);
    QTest::mouseClick(topic(help, topicIndex), Qt::LeftButton);
    QWidget *shown = help.findChild<QWidget *>(item);
    QVERIFY(!shown->isHidden());

    QTest::mouseMove(topic(help, topicIndex));
    QTest::mouseMove(shown, QPoint(300, 200));
    // The label turned blue when the mouse moved onto it, and moving on over the shown item leaves
    // it blue.
    QCOMPARE(colourOf(topic(help, topicIndex)), DarkBlue);

    QTest::mouseMove(help.findChild<QWidget *>("imgOK"));
    QTest::mouseMove(shown, QPoint(300, 200));
    // Likewise, OK lit by moving onto it stays lit after the mouse moves over the shown item.
    QVERIFY(!help.findChild<QWidget *>("imgOkAan")->isHidden());
    // Nor does the lit OK picture itself.
    QTest::mouseMove(help.findChild<QWidget *>("imgOkAan"), QPoint(10, 10));
    QVERIFY(!help.findChild<QWidget *>("imgOkAan")->isHidden());
}

void tst_frmHelp::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("toTextArea");
    QTest::addColumn<bool>("closes");
    // With toTextArea the key goes to the focused text area; otherwise it goes to the window
    // handle, which Qt routes to whichever widget has focus.
    QTest::newRow("Enter, text area focused") << int(Qt::Key_Return) << true << true;
    QTest::newRow("keypad Enter, text area focused") << int(Qt::Key_Enter) << true << true;
    QTest::newRow("Enter from the window system") << int(Qt::Key_Return) << false << true;
    QTest::newRow("Esc, text area focused") << int(Qt::Key_Escape) << true << true;
    QTest::newRow("Esc from the window system") << int(Qt::Key_Escape) << false << true;
    QTest::newRow("Space, text area focused") << int(Qt::Key_Space) << true << false;
    QTest::newRow("letter from the window system") << int(Qt::Key_A) << false << false;
}

void tst_frmHelp::keys()
{
    QFETCH(int, key);
    QFETCH(bool, toTextArea);
    QFETCH(bool, closes);

    frmHelp help;
    init(help);
    if (toTextArea)
        QTest::keyClick(text(help), Qt::Key(key));
    else // as the window system delivers it, to whatever has the focus
        QTest::keyClick(help.windowHandle(), Qt::Key(key));
    // Enter and Esc close the screen however they arrive, while the other keys leave it open.
    QCOMPARE(help.isVisible(), !closes);
    if (!closes)
        QCOMPARE(text(help)->toPlainText(), shownText(1));
}

void tst_frmHelp::litOkCloses()
{
    frmHelp help;
    init(help);
    // The plain picture does not take clicks; the lit one closes the screen.
    QTest::mouseClick(help.findChild<QWidget *>("imgOK"), Qt::LeftButton);
    QVERIFY(help.isVisible());
    // Moving onto the plain picture lights it, which brings up the picture that takes the click.
    QTest::mouseMove(help.findChild<QWidget *>("imgOK"));
    QTest::mouseClick(help.findChild<QWidget *>("imgOkAan"), Qt::LeftButton);
    QVERIFY(!help.isVisible());
}

void tst_frmHelp::picturesAreMadeWhenFirstShown()
{
    frmHelp help;
    init(help);
    const auto *main = help.findChild<QLabel *>("imgHelpMain");
    const auto *result = help.findChild<QLabel *>("imgHelpResult");
    QVERIFY(main->pixmap().isNull());
    QVERIFY(result->pixmap().isNull());
    // Snapshot of the top-level windows taken before any picture is made.
    const QWidgetList windows = QApplication::topLevelWidgets();

    QTest::mouseClick(topic(help, 2), Qt::LeftButton);
    // The picture is made on the first click of its topic, at the 600 by 415 size left inside the
    // label's frame.
    QCOMPARE(main->pixmap().deviceIndependentSize(), QSizeF(600, 415));
    // Each picture is made only when its own topic is clicked.
    QVERIFY(result->pixmap().isNull());
    QTest::mouseClick(topic(help, 3), Qt::LeftButton);
    QCOMPARE(result->pixmap().deviceIndependentSize(), QSizeF(600, 415));
    // The screens the pictures were made from are gone again.
    QCOMPARE(QApplication::topLevelWidgets(), windows);

    // Keys as the window system delivers them still reach the help screen
    // while a picture hides the text area: a letter does nothing, Esc closes.
    QTest::keyClick(help.windowHandle(), Qt::Key_A);
    QVERIFY(help.isVisible());
    QTest::keyClick(help.windowHandle(), Qt::Key_Escape);
    QVERIFY(!help.isVisible());
}

QTEST_MAIN(tst_frmHelp)
#include "tst_frmHelp.moc"
