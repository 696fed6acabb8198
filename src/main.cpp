#include "ApplicationSetUp.h"
#include "CommandLine.h"
#include "FontConfigWarmUp.h"
#include "HistoryStore.h"
#include "ScreenFlow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Before the application object: --help, --version and a mistake are
    // answered without a display.
    const tembrel::CommandLine command =
        tembrel::CommandLine::parse(tembrel::CommandLine::arguments(argc, argv));
    if (command.action() != tembrel::CommandLine::Action::Play)
        return command.answer();

    tembrel::FontConfigWarmUp fontConfig; // first: it runs while the toolkit loads
    QApplication app(argc, argv);
    fontConfig.wait();
    tembrel::setUpApplication();
    tembrel::keepWindowSizes();

    tembrel::ScreenFlow::Seams own;
    if (command.historyPath().empty()) {
        own.historyPath = tembrel::HistoryStore::defaultPath();
    } else {
        own.historyPath = command.historyPath();
        own.historyNamedBy = tembrel::HistoryFault::NamedBy::CommandLine;
    }
    tembrel::ScreenFlow flow(own);
    QObject::connect(&flow, &tembrel::ScreenFlow::quitRequested, &app, &QApplication::quit);
    flow.start();
    return app.exec();
}
