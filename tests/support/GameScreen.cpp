#include "GameScreen.h"

#include <QTest>

namespace tembrel::test {

// Narrows the options to the 16-bit fields MatchOptions holds. Passing no dialogs makes the screen
// use its own boxes.
GameScreen::GameScreen(bool kestroStart, Format format, bool realBoxes, int dartInterval)
{
    const MatchOptions options{
        static_cast<std::int16_t>(format.legs), static_cast<std::int16_t>(format.sets),
        static_cast<std::int16_t>(format.level), static_cast<std::int16_t>(format.start)};
    screen = std::make_unique<frmGame>(options, kestroStart, random, dartInterval,
                                       realBoxes ? nullptr : &dialogs);
}

QString GameScreen::text(const char *name) const
{
    if (auto *label = screen->findChild<QLabel *>(name))
        return label->text();
    // A missing label shows up as this text in a failed comparison instead of a null dereference.
    return QString("<no label %1>").arg(name);
}

void GameScreen::showActive() const
{
    screen->show();
    screen->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(screen.get()));
}

void GameScreen::type(const QString &digits) const
{
    QTest::keyClicks(entry(), digits);
}

void GameScreen::pressEnter() const
{
    QTest::keyClick(entry(), Qt::Key_Return);
}

void GameScreen::clickImage(const char *plain, const char *lit) const
{
    // The mouse comes from the background: a move to where it already is
    // is no move.
    QTest::mouseMove(screen.get(), QPoint(40, 300));
    // (50, 17) lies within the plain picture, so the hover lights it.
    QTest::mouseMove(screen->findChild<QLabel *>(plain), QPoint(50, 17));
    auto *litPicture = screen->findChild<QLabel *>(lit);
    // The lit picture appears only while the plain one is hovered; clicking it completes the
    // choice.
    QVERIFY(litPicture->isVisible());
    QTest::mouseClick(litPicture, Qt::LeftButton, {}, QPoint(50, 17));
}

} // namespace tembrel::test
