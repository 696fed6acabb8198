// The icon files made for the desktop are the program's own icon: each PNG
// is pixel for pixel the picture the windows carry at that size, and the
// scalable SVG, rendered, looks like the largest PNG.

#include "artwork/Artwork.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

using namespace tembrel;

namespace {

QString iconFile(const QString &sizeFolder, const QString &suffix)
{
    return QStringLiteral(TEMBREL_ICON_ROOT "/hicolor/%1/apps/" TEMBREL_APP_ID ".%2")
        .arg(sizeFolder, suffix);
}

QImage normalised(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The largest difference of any channel of any pixel, and the mean of the
// per-pixel largest differences.
struct Difference {
    int largest = 0;
    double mean = 0;
};

Difference difference(const QImage &a, const QImage &b)
{
    Difference d;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int most =
                std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            d.largest = std::max(d.largest, most);
            sum += most;
        }
    }
    d.mean = sum / (a.width() * a.height());
    return d;
}

} // namespace

class tst_IconFiles : public QObject {
    Q_OBJECT

private slots:
    void pngIsProgramIcon_data();
    void pngIsProgramIcon();
    void svgLooksLikeLargestPng();
};

void tst_IconFiles::pngIsProgramIcon_data()
{
    QTest::addColumn<int>("size");
    for (int size : {16, 32, 48, 64, 128, 256})
        QTest::addRow("%dx%d", size, size) << size;
}

void tst_IconFiles::pngIsProgramIcon()
{
    QFETCH(int, size);
    const QString file = iconFile(QStringLiteral("%1x%1").arg(size), QStringLiteral("png"));
    const QImage png(file);
    QVERIFY2(!png.isNull(), qPrintable(file));
    QCOMPARE(png.size(), QSize(size, size));
    QVERIFY(png.hasAlphaChannel());

    const QImage windowIcon = Artwork::programIcon().pixmap(QSize(size, size), 1.0).toImage();
    QCOMPARE(normalised(png), normalised(windowIcon));
}

void tst_IconFiles::svgLooksLikeLargestPng()
{
    const QString svgFile = iconFile(QStringLiteral("scalable"), QStringLiteral("svg"));
    QSvgRenderer svg(svgFile);
    QVERIFY2(svg.isValid(), qPrintable(svgFile));
    QCOMPARE(svg.viewBox(), QRect(0, 0, 256, 256));

    QImage rendered(256, 256, QImage::Format_ARGB32_Premultiplied);
    rendered.fill(Qt::transparent);
    {
        QPainter painter(&rendered);
        painter.setRenderHint(QPainter::Antialiasing);
        svg.render(&painter);
    }
    const QImage png(iconFile(QStringLiteral("256x256"), QStringLiteral("png")));
    QVERIFY(!png.isNull());

    // The SVG goes through another renderer, so edges and gradient steps may
    // differ a little; a different or misplaced drawing differs by far more.
    const Difference d = difference(normalised(rendered), normalised(png));
    QVERIFY2(d.mean < 2.0, qPrintable(QString::number(d.mean)));

    // The drawing must really be there: a blank SVG would pass a mean test
    // against a mostly transparent PNG, so some opaque pixels must match.
    int opaque = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            opaque += qAlpha(rendered.pixel(x, y)) == 255 ? 1 : 0;
    QVERIFY2(opaque > 256 * 256 / 10, qPrintable(QString::number(opaque)));
}

QTEST_MAIN(tst_IconFiles)
#include "tst_IconFiles.moc"
