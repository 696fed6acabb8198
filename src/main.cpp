#include "app/ApplicationSetUp.h"
#include "app/ScreenFlow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    tembrel::setUpApplication();

    tembrel::ScreenFlow flow;
    QObject::connect(&flow, &tembrel::ScreenFlow::quitRequested, &app, &QApplication::quit);
    flow.start();
    return app.exec();
}
