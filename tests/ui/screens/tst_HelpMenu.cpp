#include "ExpectedHelpTexts.h"
#include "match/ResultsSheet.h"
#include "screens/frmHelp.h"
#include "screens/frmHelpAbout.h"
#include "screens/frmKestroPlayer.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace tembrel;

// The Help menu of the options screen, driven as the person would: F1 or the
// menu items open the help and about screens modal over the options screen.
class tst_HelpMenu : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void menu();
    void f1OpensHelpOnItsFirstTopic();
    void aboutOpensTheAboutScreen();
    void everyOpeningStartsOnTheFirstTopic();
    void optionsScreenKeepsItsSelections_data();
    void optionsScreenKeepsItsSelections();

private:
    // Runs open (which must open a modal screen and wait for it), hands the
    // modal screen to look once it is up, then presses Enter on it. Returns
    // false when open() came back without a modal screen; a screen that
    // Enter did not close is closed so the test goes on, and counts as a
    // failure.
    bool withModal(const std::function<void()> &open, const std::function<void(QWidget *)> &look);
    void pressF1();

    MatchOptions m_options;
    ResultsSheet m_history;
    std::unique_ptr<frmKestroPlayer> m_screen;
};

void tst_HelpMenu::init()
{
    m_options = MatchOptions();
    m_history = ResultsSheet();
    m_screen = std::make_unique<frmKestroPlayer>(m_options);
    m_screen->show();
    QVERIFY(QTest::qWaitForWindowActive(m_screen.get()));
}

void tst_HelpMenu::cleanup()
{
    m_screen.reset();
}

bool tst_HelpMenu::withModal(const std::function<void()> &open,
                             const std::function<void(QWidget *)> &look)
{
    bool opened = false;
    bool closedByEnter = false;
    // Polls until the modal screen is up: open() may run the event loop
    // before it opens the screen.
    QTimer poll;
    poll.setInterval(0);
    connect(&poll, &QTimer::timeout, this, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        poll.stop();
        opened = true;
        look(modal);
        QTest::keyClick(modal->windowHandle(), Qt::Key_Return);
        closedByEnter = !modal->isVisible();
        if (!closedByEnter)
            modal->close();
    });
    poll.start();
    open();
    poll.stop();
    return opened && closedByEnter;
}

void tst_HelpMenu::pressF1()
{
    // F1 belongs to the active window: the options screen, also right after
    // a modal screen closed.
    QVERIFY(QTest::qWaitForWindowActive(m_screen.get()));
    QTest::keyClick(m_screen->windowHandle(), Qt::Key_F1);
}

void tst_HelpMenu::menu()
{
    const auto *mnuHelp = m_screen->findChild<QMenu *>("mnuHelp");
    QVERIFY(mnuHelp);
    QCOMPARE(mnuHelp->title(), "Help");
    const QList<QAction *> items = mnuHelp->actions();
    QCOMPARE(items.size(), 3);
    QCOMPARE(items[0]->objectName(), "mnuHelpShow");
    QCOMPARE(items[0]->text(), "Tembrel");
    QCOMPARE(items[0]->shortcut(), QKeySequence(Qt::Key_F1));
    QCOMPARE(items[1]->objectName(), "mnuSep1");
    QVERIFY(items[1]->isSeparator());
    QCOMPARE(items[2]->objectName(), "mnuHelpInfo");
    QCOMPARE(items[2]->text(), "About");
}

void tst_HelpMenu::f1OpensHelpOnItsFirstTopic()
{
    QString caption;
    bool isHelp = false;
    QWidget *parent = nullptr;
    QString shownText;
    bool mainHidden = false;
    bool resultHidden = false;
    const bool closed =
        withModal([this] { pressF1(); },
                  [&](QWidget *modal) {
                      caption = modal->windowTitle();
                      isHelp = qobject_cast<frmHelp *>(modal) != nullptr;
                      parent = modal->parentWidget();
                      shownText = modal->findChild<QPlainTextEdit *>("txtHelpText")->toPlainText();
                      mainHidden = modal->findChild<QWidget *>("imgHelpMain")->isHidden();
                      resultHidden = modal->findChild<QWidget *>("imgHelpResult")->isHidden();
                  });
    QVERIFY(closed);
    QVERIFY(isHelp);
    QCOMPARE(caption, "Help");
    QCOMPARE(parent, m_screen.get());
    QCOMPARE(shownText,
             QString::fromStdString(test::ExpectedHelpTexts::text(1)).replace("\r\n", "\n"));
    QVERIFY(mainHidden);
    QVERIFY(resultHidden);
    // Closed, not hidden: nothing of it is left.
    QVERIFY(!m_screen->findChild<frmHelp *>());
    QVERIFY(m_screen->isVisible());
}

void tst_HelpMenu::aboutOpensTheAboutScreen()
{
    QString caption;
    bool isAbout = false;
    bool closedByEsc = false;
    QAction *about = m_screen->findChild<QAction *>("mnuHelpInfo");
    QVERIFY(about);
    const bool closed = withModal([about] { about->trigger(); },
                                  [&](QWidget *modal) {
                                      caption = modal->windowTitle();
                                      isAbout = qobject_cast<frmHelpAbout *>(modal) != nullptr;
                                      QTest::keyClick(modal->windowHandle(), Qt::Key_Escape);
                                      closedByEsc = !modal->isVisible();
                                  });
    QVERIFY(closed);
    QVERIFY(isAbout);
    QCOMPARE(caption, "About Jorvel's Darts");
    QVERIFY(closedByEsc);
    QVERIFY(!m_screen->findChild<frmHelpAbout *>());
}

void tst_HelpMenu::everyOpeningStartsOnTheFirstTopic()
{
    // First opening: go to "Tips" and leave the mouse on its label.
    QVERIFY(withModal([this] { pressF1(); },
                      [](QWidget *modal) {
                          auto *tips = modal->findChild<QLabel *>("lblHelp4");
                          QTest::mouseClick(tips, Qt::LeftButton);
                          QTest::mouseMove(tips);
                      }));

    QString shownText;
    QColor tipsColour;
    bool okPlain = false;
    QVERIFY(withModal(
        [this] { pressF1(); },
        [&](QWidget *modal) {
            shownText = modal->findChild<QPlainTextEdit *>("txtHelpText")->toPlainText();
            tipsColour =
                modal->findChild<QLabel *>("lblHelp4")->palette().color(QPalette::WindowText);
            okPlain = modal->findChild<QWidget *>("imgOkAan")->isHidden();
        }));
    QCOMPARE(shownText,
             QString::fromStdString(test::ExpectedHelpTexts::text(1)).replace("\r\n", "\n"));
    QCOMPARE(tipsColour, QColor(192, 0, 0));
    QVERIFY(okPlain);
}

void tst_HelpMenu::optionsScreenKeepsItsSelections_data()
{
    QTest::addColumn<QString>("item");
    QTest::newRow("help") << "mnuHelpShow";
    QTest::newRow("about") << "mnuHelpInfo";
}

void tst_HelpMenu::optionsScreenKeepsItsSelections()
{
    QFETCH(QString, item);
    const QStringList chosen{"optLegs5", "optSets2", "optStart5", "optLevel10"};
    for (const QString &name : chosen)
        m_screen->findChild<QRadioButton *>(name)->click();

    QAction *action = m_screen->findChild<QAction *>(item);
    QVERIFY(withModal([action] { action->trigger(); }, [](QWidget *) {}));

    QVERIFY(m_screen->isVisible());
    for (const QString &name : chosen)
        QVERIFY2(m_screen->findChild<QRadioButton *>(name)->isChecked(), qPrintable(name));
    // Closing the screen gave the options screen nothing: its options are
    // still those of the last OK, not the selections.
    QCOMPARE(m_options.Legs, 0);
    // Enter is the options screen's again.
    QTest::keyClick(m_screen->windowHandle(), Qt::Key_Return);
    QCOMPARE(m_options.Legs, 5);
    QCOMPARE(m_options.Level, 10);
}

QTEST_MAIN(tst_HelpMenu)
#include "tst_HelpMenu.moc"
