#include "ApplicationSetUp.h"
#include "FontConfigWarmUp.h"
#include "ScreenFlow.h"
#include "widgets/WindowSize.h"

#include <QApplication>
#include <QStandardPaths>

int main(int argc, char *argv[])
{
    tembrel::FontConfigWarmUp fontConfig; // first: it runs while the toolkit loads
    QApplication app(argc, argv);
    fontConfig.wait();
    tembrel::setUpApplication();
    // Each window's size and full screen, kept between runs.
    tembrel::WindowSize::keepIn(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
        QStringLiteral("/tembrel/tembrel.conf"));

    tembrel::ScreenFlow flow;
    QObject::connect(&flow, &tembrel::ScreenFlow::quitRequested, &app, &QApplication::quit);
    flow.start();
    return app.exec();
}
