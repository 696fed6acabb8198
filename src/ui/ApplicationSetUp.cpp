#include "ApplicationSetUp.h"

#include "ProgramVersion.h"
#include "artwork/Artwork.h"
#include "widgets/ProgramStyle.h"
#include "widgets/WindowSize.h"

#include <QApplication>
#include <QStandardPaths>

namespace tembrel {

void setUpApplication()
{
    // The desktop matches the windows to the installed desktop entry by this
    // id; the icon also goes to the message boxes, which have none of their own.
    QGuiApplication::setDesktopFileName(QStringLiteral(TEMBREL_APP_ID));
    QApplication::setApplicationVersion(QString::fromLatin1(
        ProgramVersion::Full.data(), static_cast<qsizetype>(ProgramVersion::Full.size())));
    QApplication::setWindowIcon(Artwork::programIcon());
    QApplication::setStyle(new ProgramStyle);
}

void keepWindowSizes()
{
    WindowSize::keepIn(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                       QStringLiteral("/tembrel/tembrel.conf"));
}

} // namespace tembrel
