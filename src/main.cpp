#include "app/MatchOptions.h"
#include "app/frmKestroPlayer.h"
#include "match/MatchHistory.h"
#include "opponent/ClockSeededRandom.h"
#include "screens/frmGoForBull.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    tembrel::MatchOptions options;
    tembrel::MatchHistory history;
    tembrel::ClockSeededRandom random;
    tembrel::frmKestroPlayer optionsScreen(options, history);
    tembrel::frmGoForBull bullOff(options, random);
    QObject::connect(&optionsScreen, &tembrel::frmKestroPlayer::cancelled, &app,
                     &QApplication::quit);
    QObject::connect(&optionsScreen, &tembrel::frmKestroPlayer::okClicked, &bullOff,
                     &QWidget::show);
    // Until the game screen joins, every way out of the bull-off returns here.
    QObject::connect(&bullOff, &tembrel::frmGoForBull::cancelled, &optionsScreen, &QWidget::show);
    QObject::connect(&bullOff, &tembrel::frmGoForBull::decided, &optionsScreen, &QWidget::show);
    QApplication::setQuitOnLastWindowClosed(false);
    optionsScreen.show();
    return app.exec();
}
