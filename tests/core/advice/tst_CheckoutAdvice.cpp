#include "advice/CheckoutAdvice.h"

#include <QTest>

#include <climits>
#include <optional>
#include <set>

using namespace tembrel;

namespace {

// The rests from 2 to 170 that no three darts finish.
const std::set<int> ImpossibleRests = {169, 168, 166, 165, 163, 162, 159};

QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Points of one dart as a route may write it: "S", "D" or "T" with a sector
// 1 to 20 in plain decimal, or "BE". Anything else, the outer bull "B"
// included, is not a route dart. Kept apart from the program's own dart
// valuation so that these checks do not lean on the code they check.
std::optional<int> routeDartPoints(const QString &code)
{
    if (code == QLatin1String("BE"))
        return 50;
    if (code.size() < 2 || code.size() > 3)
        return std::nullopt;
    int factor = 0;
    switch (code.at(0).unicode()) {
    case 'S': factor = 1; break;
    case 'D': factor = 2; break;
    case 'T': factor = 3; break;
    default: return std::nullopt;
    }
    const QString digits = code.mid(1);
    if (digits.startsWith(QLatin1Char('0')))
        return std::nullopt;
    bool ok = false;
    const int sector = digits.toInt(&ok);
    for (QChar c : digits) {
        if (!c.isDigit())
            return std::nullopt;
    }
    if (!ok || sector < 1 || sector > 20)
        return std::nullopt;
    return factor * sector;
}

bool isFinishingDart(const QString &code)
{
    return code == QLatin1String("BE") ||
           (code.startsWith(QLatin1Char('D')) && routeDartPoints(code));
}

// Every rest that one to three darts can finish, the last on a double or the
// bull's eye, found by trying every combination.
std::set<int> finishableRests()
{
    std::vector<int> any = {0}; // 0: the dart is not thrown
    std::vector<int> finishing = {50};
    for (int n = 1; n <= 20; ++n) {
        any.insert(any.end(), {n, 2 * n, 3 * n});
        finishing.push_back(2 * n);
    }
    any.push_back(50);
    std::set<int> rests;
    for (int first : any)
        for (int second : any)
            for (int last : finishing)
                rests.insert(first + second + last);
    return rests;
}

} // namespace

class tst_CheckoutAdvice : public QObject {
    Q_OBJECT

private slots:
    void routeDartPoints_data();
    void routeDartPoints();
    void route_data();
    void route();
    void routeLengths();
    void exactAdvice_data();
    void exactAdvice();
    void notPossibleExactlyWithoutFinish();
    void route128();
};

// The checks below are only as strict as this helper, so it must refuse what
// a route may not contain.
void tst_CheckoutAdvice::routeDartPoints_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("points"); // -1: not a route dart
    QTest::newRow("S1") << "S1" << 1;
    QTest::newRow("S20") << "S20" << 20;
    QTest::newRow("D16") << "D16" << 32;
    QTest::newRow("T20") << "T20" << 60;
    QTest::newRow("T7") << "T7" << 21;
    QTest::newRow("BE") << "BE" << 50;
    QTest::newRow("outer bull") << "B" << -1;
    QTest::newRow("no score") << "No score" << -1;
    QTest::newRow("sector 0") << "D0" << -1;
    QTest::newRow("sector 21") << "T21" << -1;
    QTest::newRow("leading zero") << "S05" << -1;
    QTest::newRow("lower case") << "d16" << -1;
    QTest::newRow("leading blank") << " D16" << -1;
    QTest::newRow("trailing blank") << "D16 " << -1;
    QTest::newRow("sign") << "D+6" << -1;
    QTest::newRow("letter only") << "T" << -1;
    QTest::newRow("empty") << "" << -1;
}

void tst_CheckoutAdvice::routeDartPoints()
{
    QFETCH(QString, code);
    QFETCH(int, points);
    QCOMPARE(::routeDartPoints(code).value_or(-1), points);
}

void tst_CheckoutAdvice::route_data()
{
    QTest::addColumn<int>("rest");
    for (int rest = 2; rest <= 170; ++rest) {
        if (!ImpossibleRests.count(rest))
            QTest::addRow("%d", rest) << rest;
    }
}

// A route is one to three darts joined by " - " that add up to the rest and
// end on a double or the bull's eye.
void tst_CheckoutAdvice::route()
{
    QFETCH(int, rest);
    const QString advice = toQString(GetSuggestion(rest));
    const QStringList darts = advice.split(QLatin1String(" - "));
    QVERIFY2(darts.size() >= 1 && darts.size() <= 3, qPrintable(advice));

    int total = 0;
    for (const QString &dart : darts) {
        const std::optional<int> points = ::routeDartPoints(dart);
        QVERIFY2(points, qPrintable(QStringLiteral("'%1' in '%2'").arg(dart, advice)));
        total += *points;
    }
    QCOMPARE(total, rest);
    QVERIFY2(isFinishingDart(darts.last()), qPrintable(advice));

    // The Kestro Player aims at the text before the first hyphen, trimmed,
    // or the whole trimmed text: that must be the route's first dart.
    const qsizetype hyphen = advice.indexOf(QLatin1Char('-'));
    const QString target = (hyphen < 0 ? advice : advice.left(hyphen)).trimmed();
    QCOMPARE(target, darts.first());
}

void tst_CheckoutAdvice::routeLengths()
{
    int byLength[4] = {};
    for (int rest = 2; rest <= 170; ++rest) {
        const QString advice = toQString(GetSuggestion(rest));
        if (advice.startsWith(QLatin1Char('N')))
            continue;
        const qsizetype darts = advice.split(QLatin1String(" - ")).size();
        QVERIFY2(darts >= 1 && darts <= 3, qPrintable(advice));
        ++byLength[darts];
        // A single dart finishes exactly the even rests up to 40.
        QCOMPARE(darts == 1, rest % 2 == 0 && rest <= 40);
    }
    QCOMPARE(byLength[1], 20);
    QCOMPARE(byLength[2], 82);
    QCOMPARE(byLength[3], 60);
}

void tst_CheckoutAdvice::exactAdvice_data()
{
    QTest::addColumn<int>("rest");
    QTest::addColumn<QString>("advice");
    const QString notPossible = QStringLiteral("Niet mogelijk");
    QTest::newRow("170 highest route") << 170 << "T20 - T20 - BE";
    QTest::newRow("171 above table") << 171 << notPossible;
    QTest::newRow("180") << 180 << notPossible;
    QTest::newRow("501") << 501 << notPossible;
    QTest::newRow("32767") << 32767 << notPossible;
    QTest::newRow("INT_MAX") << INT_MAX << notPossible;
    QTest::newRow("169") << 169 << notPossible;
    QTest::newRow("159") << 159 << notPossible;
    QTest::newRow("161") << 161 << "T20 - T17 - BE";
    QTest::newRow("160") << 160 << "T20 - T20 - D20";
    QTest::newRow("110") << 110 << "T20 - BE";
    QTest::newRow("63") << 63 << "T13 - D12";
    QTest::newRow("50 not a bull's eye") << 50 << "S18 - D16";
    QTest::newRow("40 one dart") << 40 << "D20";
    QTest::newRow("3") << 3 << "S1 - D1";
    QTest::newRow("2 lowest route") << 2 << "D1";
    QTest::newRow("1") << 1 << "";
    QTest::newRow("0") << 0 << "";
    QTest::newRow("-1") << -1 << "";
    QTest::newRow("-32768") << -32768 << "";
    QTest::newRow("INT_MIN") << INT_MIN << "";
}

void tst_CheckoutAdvice::exactAdvice()
{
    QFETCH(int, rest);
    QFETCH(QString, advice);
    QCOMPARE(toQString(GetSuggestion(rest)), advice);
}

// Callers recognise "Niet mogelijk" by its first letter alone, so it must be
// the only advice beginning with "N", and it must appear exactly where no
// three darts finish: above 170 and at the seven rests below that.
void tst_CheckoutAdvice::notPossibleExactlyWithoutFinish()
{
    const std::set<int> finishable = finishableRests();
    for (int n : ImpossibleRests)
        QVERIFY(!finishable.count(n));

    for (int rest = -32768; rest <= 32767; ++rest) {
        const std::string_view advice = GetSuggestion(rest);
        const bool markedNotPossible = !advice.empty() && advice.front() == 'N';
        const bool expectNotPossible = rest > 170 || ImpossibleRests.count(rest) > 0;
        if (markedNotPossible != expectNotPossible || advice.empty() != (rest < 2))
            QFAIL(qPrintable(QStringLiteral("%1 gives '%2'").arg(rest).arg(toQString(advice))));
        if (markedNotPossible)
            QCOMPARE(advice, NotPossible);
        if (rest >= 2 && rest <= 170)
            QCOMPARE(finishable.count(rest) > 0, !markedNotPossible);
    }
}

// 128 is the one rest whose route is ours to choose; the Kestro Player must
// still aim at T20 from it.
void tst_CheckoutAdvice::route128()
{
    const QString advice = toQString(GetSuggestion(128));
    const QStringList darts = advice.split(QLatin1String(" - "));
    QCOMPARE(darts.size(), 3);
    QCOMPARE(darts.first(), QStringLiteral("T20"));
    QVERIFY(isFinishingDart(darts.last()));
    int total = 0;
    for (const QString &dart : darts)
        total += ::routeDartPoints(dart).value_or(0);
    QCOMPARE(total, 128);
}

QTEST_GUILESS_MAIN(tst_CheckoutAdvice)
#include "tst_CheckoutAdvice.moc"
