#include "ApplicationSetUp.h"

#include "ProgramVersion.h"
#include "UserFolders.h"
#include "artwork/Artwork.h"
#include "widgets/ProgramStyle.h"
#include "widgets/WindowSize.h"

#include <QApplication>
#include <QFile>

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
    // As the history's folder: a relative XDG_CONFIG_HOME is ignored, where
    // Qt would take it from the working folder. No home keeps nothing.
    const std::string config = UserFolders::folder("XDG_CONFIG_HOME", ".config");
    WindowSize::keepIn(config.empty() ? QString()
                                      : QFile::decodeName(QByteArray::fromStdString(config)) +
                                            QStringLiteral("/tembrel/tembrel.conf"));
}

} // namespace tembrel
