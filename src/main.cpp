#include "ApplicationSetUp.h"
#include "FontConfigWarmUp.h"
#include "HistoryStore.h"
#include "ScreenFlow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    tembrel::FontConfigWarmUp fontConfig; // first: it runs while the toolkit loads
    QApplication app(argc, argv);
    fontConfig.wait();
    tembrel::setUpApplication();
    tembrel::keepWindowSizes();

    tembrel::ScreenFlow::Seams own;
    own.historyPath = tembrel::HistoryStore::defaultPath();
    tembrel::ScreenFlow flow(own);
    QObject::connect(&flow, &tembrel::ScreenFlow::quitRequested, &app, &QApplication::quit);
    flow.start();
    return app.exec();
}
