/*
 * Tests ScreenWindow::fitText with every case built from widths measured on this machine. Each
 * test turns a text and a room in pixels into a WidthRatio through lineIn, widestOf or captionsOf,
 * passes it with a design font and a fit spec of narrower stretches and a smallest size to
 * fitText, then re-measures the returned font to check that it fits and that the next larger
 * choice would not. The last test checks widthRatio's fit threshold on its own.
 */
#include "widgets/ScreenWindow.h"

#include <QApplication>
#include <QFontMetrics>
#include <QRadioButton>
#include <QTest>

#include <cmath>

using namespace tembrel;
using ScreenWindow::fitText;
using ScreenWindow::GiveWay;

// ScreenWindow::fitText(), the one function every screen fits its texts
// with: a label's line in its width, sample texts in a column, controls'
// captions. The rooms are taken from the widths measured here, so the cases
// hold with whichever fonts the machine has.
class tst_TextFit : public QObject {
    Q_OBJECT

private slots:
    void shrinksToTheLargestSizeThatFits_data();
    void shrinksToTheLargestSizeThatFits();
    void narrowerFacesFirst();
    void captionsOfControls();
    void widthRatio_data();
    void widthRatio();
};

namespace {

// Bold 13.5 point DejaVu Sans. The sans-serif hint keeps a fallback face sans when DejaVu is
// missing; captionsOfControls relies on the 13.5.
QFont designFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(13.5);
    font.setBold(true);
    return font;
}

// A label lays its line out in whole pixels; a list or column of numbers
// takes the exact width rounded up.
enum class Measure { Line, Samples };

// Must measure the way fitText does for the chosen ratio. An exact advance of 41.2 counts as 42
// for Samples, while Line takes the integer advance.
int widthOf(Measure measure, const QFont &font, const QString &text)
{
    if (measure == Measure::Line)
        return QFontMetrics(font).horizontalAdvance(text);
    return static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}

// One size step above a fitted font; if it also fits, fitText stopped shrinking too early.
QFont quarterLarger(QFont font)
{
    font.setPointSizeF(font.pointSizeF() + 0.25);
    return font;
}

// Expected result of a case: the design font untouched, shrunk to the largest quarter-point size
// that fits, or left at the floor size though it still overflows.
enum class Outcome { Keeps, LargestThatFits, Smallest };

} // namespace

// Lets QTest::addColumn and QFETCH carry these enums as column types.
Q_DECLARE_METATYPE(Outcome)
Q_DECLARE_METATYPE(Measure)

void tst_TextFit::shrinksToTheLargestSizeThatFits_data()
{
    // samples: the texts that must fit (the widest decides); room: a share
    // of the widest's width at full size, in pixels (plus extra pixels).
    QTest::addColumn<Measure>("measure");
    QTest::addColumn<QStringList>("samples");
    QTest::addColumn<double>("roomShare");
    QTest::addColumn<int>("extraPixels");
    QTest::addColumn<Outcome>("outcome");

    const QStringList line{QStringLiteral("Kestro Players throws dart number 1")};
    const QStringList numbers{QStringLiteral("180"), QStringLiteral("1001"), QStringLiteral("9")};
    QTest::newRow("fits exactly: keeps its font")
        << Measure::Line << line << 1.0 << 0 << Outcome::Keeps;
    QTest::newRow("room to spare: keeps its font")
        << Measure::Line << line << 1.5 << 0 << Outcome::Keeps;
    QTest::newRow("one pixel too wide")
        << Measure::Line << line << 1.0 << -1 << Outcome::LargestThatFits;
    QTest::newRow("a tenth too wide")
        << Measure::Line << line << 0.9 << 0 << Outcome::LargestThatFits;
    QTest::newRow("near the smallest size")
        << Measure::Line << line << 0.7 << 0 << Outcome::LargestThatFits;
    QTest::newRow("samples: the widest decides")
        << Measure::Samples << numbers << 0.8 << 0 << Outcome::LargestThatFits;
    QTest::newRow("samples that fit") << Measure::Samples << numbers << 1.0 << 0 << Outcome::Keeps;
    QTest::newRow("fits at no size: the smallest")
        << Measure::Line << line << 0.3 << 0 << Outcome::Smallest;
    QTest::newRow("no room at all: the smallest")
        << Measure::Line << line << 0.0 << 0 << Outcome::Smallest;
}

void tst_TextFit::shrinksToTheLargestSizeThatFits()
{
    QFETCH(Measure, measure);
    QFETCH(QStringList, samples);
    QFETCH(double, roomShare);
    QFETCH(int, extraPixels);
    QFETCH(Outcome, outcome);

    const QFont design = designFont();
    int widest = 0;
    for (const QString &sample : samples)
        widest = std::max(widest, widthOf(measure, design, sample));
    // If the widest sample is 300 pixels, share 0.9 gives a room of 270, and share 1.0 with -1
    // extra gives 299, one pixel short.
    const int room = static_cast<int>(std::floor(widest * roomShare)) + extraPixels;
    // Floor for the shrink: 13.5 * 2 / 3 = 9 points.
    const qreal smallest = design.pointSizeF() * 2 / 3;
    // Every sample must fit, measured as the ratio measures it, so the widest one decides.
    const auto fits = [&](const QFont &font) {
        for (const QString &sample : samples)
            if (widthOf(measure, font, sample) > room)
                return false;
        return true;
    };
    const ScreenWindow::WidthRatio ratio = measure == Measure::Line
                                               ? ScreenWindow::lineIn(samples.first(), room)
                                               : ScreenWindow::widestOf(samples, room);

    // No narrower stretches are offered, so only the size may change. Family, boldness and stretch
    // are checked unchanged next.
    const QFont fitted = fitText(design, {{}, smallest}, ratio);

    QCOMPARE(fitted.family(), design.family());
    QCOMPARE(fitted.bold(), design.bold());
    QCOMPARE(fitted.stretch(), design.stretch());
    // Sizes go down in quarter points from the full size.
    const qreal steps = (design.pointSizeF() - fitted.pointSizeF()) * 4;
    QCOMPARE(steps, std::round(steps));
    switch (outcome) {
    case Outcome::Keeps: QCOMPARE(fitted, design); break;
    case Outcome::LargestThatFits:
        QVERIFY(fitted.pointSizeF() < design.pointSizeF());
        QVERIFY(fitted.pointSizeF() >= smallest);
        QVERIFY2(fits(fitted), qPrintable(QString::number(fitted.pointSizeF())));
        QVERIFY2(!fits(quarterLarger(fitted)), qPrintable(QString::number(fitted.pointSizeF())));
        break;
    case Outcome::Smallest:
        QVERIFY(!fits(fitted));
        QVERIFY(fitted.pointSizeF() >= smallest);
        // Together with the line above, the size lies in [9, 9.25): the lowest quarter step not
        // under the floor.
        QVERIFY(fitted.pointSizeF() - 0.25 < smallest);
        break;
    }
}

void tst_TextFit::narrowerFacesFirst()
{
    // The columns' rule: narrower widths of the face, never a smaller size.
    const QFont design = designFont();
    const QString sample = QStringLiteral("Kestro");
    const QList<int> narrower{QFont::SemiCondensed, QFont::Condensed, QFont::ExtraCondensed};
    QFont narrowest = design;
    narrowest.setStretch(QFont::ExtraCondensed);
    // Room is the ExtraCondensed width, the last face of the list, so that face is certain to fit.
    const int full = std::ceil(QFontMetricsF(design).horizontalAdvance(sample));
    const int room = std::ceil(QFontMetricsF(narrowest).horizontalAdvance(sample));
    // A font without condensed widths gives the same advance at every stretch, and the case cannot
    // be made.
    if (room >= full)
        QSKIP("this machine's font does not get narrower with its stretch");

    // Smallest size equals the design size, so fitText may only change the stretch.
    const QFont fitted =
        fitText(design, {narrower, design.pointSizeF()}, ScreenWindow::widestOf({sample}, room));
    QCOMPARE(fitted.pointSizeF(), design.pointSizeF());
    QVERIFY(narrower.contains(fitted.stretch()));
    QVERIFY(std::ceil(QFontMetricsF(fitted).horizontalAdvance(sample)) <= room);
    // No wider face of the list would have done.
    for (int stretch : narrower) {
        if (stretch == fitted.stretch())
            break;
        QFont wider = design;
        wider.setStretch(stretch);
        QVERIFY(std::ceil(QFontMetricsF(wider).horizontalAdvance(sample)) > room);
    }

    // Too narrow for every face: the narrowest, still at full size.
    const QFont squeezed =
        fitText(design, {narrower, design.pointSizeF()}, ScreenWindow::widestOf({sample}, 1));
    QCOMPARE(squeezed.stretch(), int(QFont::ExtraCondensed));
    QCOMPARE(squeezed.pointSizeF(), design.pointSizeF());
}

void tst_TextFit::captionsOfControls()
{
    // The options' rule: radio buttons whose captions are wider than the
    // buttons get the font of their frame made narrower, then smaller.
    QWidget frame;
    frame.setFont(designFont());
    auto *shortOption = new QRadioButton(QStringLiteral("3"), &frame);
    auto *longOption = new QRadioButton(QStringLiteral("10 - Unbeatable"), &frame);
    const int longWidth = longOption->sizeHint().width();
    shortOption->setGeometry(0, 0, shortOption->sizeHint().width(), 20);
    // The long option gets four fifths of its size hint, so its caption overflows until the
    // frame's font changes; the short one gets exactly its hint.
    longOption->setGeometry(0, 24, longWidth * 4 / 5, 20);
    const QList<QWidget *> options{shortOption, longOption};

    const QFont fitted = fitText(frame.font(), {{QFont::SemiCondensed, QFont::Condensed}, 6},
                                 ScreenWindow::captionsOf(&frame, options));
    // The children inherit the frame's font, so the size hints checked below are measured with the
    // fitted font.
    ScreenWindow::setFontIfChanged(&frame, fitted);

    QCOMPARE(frame.font(), fitted);
    // The fit took a narrower stretch, a size below the design's 13.5, or both.
    QVERIFY(fitted.pointSizeF() < 13.5 || fitted.stretch() < QFont::Unstretched);
    for (const QWidget *option : options)
        QVERIFY2(option->sizeHint().width() <= option->width(),
                 qPrintable(static_cast<const QRadioButton *>(option)->text()));

    // Room for everything: the frame keeps its font untouched.
    QWidget roomy;
    roomy.setFont(designFont());
    auto *option = new QRadioButton(QStringLiteral("Best of 9"), &roomy);
    // Ten spare pixels leave nothing to fit.
    option->setGeometry(0, 0, option->sizeHint().width() + 10, 20);
    const QFont before = roomy.font();
    ScreenWindow::setFontIfChanged(&roomy, fitText(roomy.font(),
                                                   {{QFont::SemiCondensed, QFont::Condensed}, 6},
                                                   ScreenWindow::captionsOf(&roomy, {option})));
    // Equal fonts show that no stretch or size was applied to the roomy frame.
    QCOMPARE(roomy.font(), before);
}

void tst_TextFit::widthRatio_data()
{
    QTest::addColumn<double>("needed");
    QTest::addColumn<double>("room");
    QTest::addColumn<bool>("fits");
    QTest::newRow("narrower than the room") << 40.0 << 41.0 << true;
    QTest::newRow("exactly the room") << 41.0 << 41.0 << true;
    QTest::newRow("one pixel wider") << 42.0 << 41.0 << false;
    QTest::newRow("no text in no room") << 0.0 << 0.0 << true;
    QTest::newRow("a text in no room") << 1.0 << 0.0 << false;
    QTest::newRow("a text in a negative room") << 1.0 << -5.0 << false;
}

void tst_TextFit::widthRatio()
{
    QFETCH(double, needed);
    QFETCH(double, room);
    QFETCH(bool, fits);
    // A ratio of 1 or less means the text fits: 41 in 41 fits, 42 in 41 does not. No text fits
    // even in no room, while any text in zero or negative room does not.
    QCOMPARE(ScreenWindow::widthRatio(needed, room) <= 1, fits);
}

QTEST_MAIN(tst_TextFit)
#include "tst_TextFit.moc"
