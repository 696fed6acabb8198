/*
 * Drives the real chain of screens for widget tests. start builds a ScreenFlow from the test's
 * seams, starts it and waits until the options window is exposed. chooseOption and pressOnBull
 * then act on the live widgets by objectName, as a mouse would. stop destroys the flow first and
 * then flushes deferred deletions, so screens the teardown hands to deleteLater are gone before
 * the next test.
 */
#include "ScreenFlowFixture.h"

#include "screens/frmGoForBull.h"
#include "screens/frmKestroPlayer.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTest>

namespace tembrel::test {

QStringList visibleScreens()
{
    QStringList names;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            names << window->objectName();
    }
    // Sorting makes the list independent of the order in which topLevelWidgets returns windows, so
    // a test can compare it with a fixed list.
    names.sort();
    return names;
}

void deleteDiscarded()
{
    // A null receiver delivers the DeferredDelete events of every object; other posted events stay
    // queued.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool ScreenFlowFixture::start(const ScreenFlow::Seams &seams)
{
    m_flow = std::make_unique<ScreenFlow>(seams);
    m_flow->start();
    return QTest::qWaitForWindowExposed(m_flow->optionsScreen());
}

void ScreenFlowFixture::stop()
{
    m_flow.reset();
    // This must come after the reset, because the flow's own destruction may post further
    // deleteLater calls.
    deleteDiscarded();
}

void ScreenFlowFixture::chooseOption(const QString &name) const
{
    auto *option = m_flow->optionsScreen()->findChild<QRadioButton *>(name);
    // On failure QVERIFY2 records the failure and returns from this helper only; the test that
    // called it goes on running.
    QVERIFY2(option, qPrintable(name));
    QTest::mouseClick(option, Qt::LeftButton);
    QVERIFY(option->isChecked());
}

void ScreenFlowFixture::pressOnBull() const
{
    QVERIFY(m_flow->bullOffScreen());
    auto *picture = m_flow->bullOffScreen()->findChild<QLabel *>("imgDartboard");
    const QPointF centre(177, 177);
    QMouseEvent press(QEvent::MouseButtonPress, centre, picture->mapToGlobal(centre),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers the press synchronously, so the screen has handled it when this returns.
    QApplication::sendEvent(picture, &press);
}

} // namespace tembrel::test
