#include "app/Artwork.h"
#include "app/ProgramVersion.h"
#include "app/ScreenFlow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The desktop matches the windows to the installed desktop entry by this
    // id; the icon also goes to the message boxes, which have none of their own.
    QGuiApplication::setDesktopFileName(QStringLiteral(TEMBREL_APP_ID));
    QApplication::setApplicationVersion(
        QString::fromLatin1(tembrel::ProgramVersion::Full.data(),
                            static_cast<qsizetype>(tembrel::ProgramVersion::Full.size())));
    QApplication::setWindowIcon(tembrel::Artwork::programIcon());

    tembrel::ScreenFlow flow;
    QObject::connect(&flow, &tembrel::ScreenFlow::quitRequested, &app, &QApplication::quit);
    flow.start();
    return app.exec();
}
