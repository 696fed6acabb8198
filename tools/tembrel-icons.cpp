// tembrel-icons: draws the program icon into the files a desktop looks for,
// PNGs at the usual sizes and a scalable SVG, all from the painter that draws
// the icon of the program's windows, so the menu and the windows show the
// same dart.
//
//   tembrel-icons OUTPUT-DIR ICON-NAME
//
// writes OUTPUT-DIR/hicolor/NxN/apps/ICON-NAME.png for N = 16, 32, 48, 64,
// 128 and 256, and OUTPUT-DIR/hicolor/scalable/apps/ICON-NAME.svg.

#include "artwork/Artwork.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <cstdio>

namespace {

constexpr int PngSizes[] = {16, 32, 48, 64, 128, 256};

// The scalable icon is drawn with the detail of the largest PNG.
constexpr int SvgSize = 256;

bool makeFolder(const QString &path)
{
    if (QDir().mkpath(path))
        return true;
    std::fprintf(stderr, "tembrel-icons: cannot create %s\n", qPrintable(path));
    return false;
}

bool writePng(const QString &folder, const QString &name, int size)
{
    const QString dir = QStringLiteral("%1/hicolor/%2x%2/apps").arg(folder).arg(size);
    if (!makeFolder(dir))
        return false;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        tembrel::Artwork::paintProgramIcon(painter, size);
    }
    const QString file = dir + '/' + name + ".png";
    if (image.save(file, "PNG"))
        return true;
    std::fprintf(stderr, "tembrel-icons: cannot write %s\n", qPrintable(file));
    return false;
}

bool writeSvg(const QString &folder, const QString &name)
{
    const QString dir = folder + "/hicolor/scalable/apps";
    if (!makeFolder(dir))
        return false;
    const QString file = dir + '/' + name + ".svg";
    QSvgGenerator svg;
    svg.setFileName(file);
    svg.setTitle(QStringLiteral("Tembrel"));
    svg.setDescription(QStringLiteral("A dart"));
    svg.setSize(QSize(SvgSize, SvgSize));
    svg.setViewBox(QRect(0, 0, SvgSize, SvgSize));
    QPainter painter;
    if (!painter.begin(&svg)) {
        std::fprintf(stderr, "tembrel-icons: cannot write %s\n", qPrintable(file));
        return false;
    }
    tembrel::Artwork::paintProgramIcon(painter, SvgSize);
    return painter.end();
}

} // namespace

int main(int argc, char *argv[])
{
    // A build step has no display; the offscreen platform needs none. The
    // application object still matters: without it the SVG would carry an
    // unset default font in its drawing state.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "Usage: tembrel-icons OUTPUT-DIR ICON-NAME\n");
        return 2;
    }
    const QString folder = args[1];
    const QString name = args[2];

    for (int size : PngSizes) {
        if (!writePng(folder, name, size))
            return 1;
    }
    return writeSvg(folder, name) ? 0 : 1;
}
