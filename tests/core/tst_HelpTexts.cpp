/*
 * Checks that HelpTexts::text gives, for the numbers 1 to 3, exactly the texts held in
 * ExpectedHelpTexts, and an empty string for 0, 4 and -1. On a mismatch the exact check reports
 * the first index where the two differ. It then checks each text's line breaks.
 */
#include "ExpectedHelpTexts.h"
#include "HelpTexts.h"

#include <QTest>

using namespace tembrel;
namespace expected = tembrel::test::ExpectedHelpTexts;

class tst_HelpTexts : public QObject {
    Q_OBJECT

private slots:
    void textsAreExact_data();
    void textsAreExact();
    void otherNumbersGiveNoText_data();
    void otherNumbersGiveNoText();
};

void tst_HelpTexts::textsAreExact_data()
{
    QTest::addColumn<int>("n");
    QTest::newRow("1 Why this game") << 1;
    QTest::newRow("2 How to Play") << 2;
    QTest::newRow("3 Tips") << 3;
}

void tst_HelpTexts::textsAreExact()
{
    QFETCH(int, n);
    const QString actual = QString::fromStdString(HelpTexts::text(n));
    const QString wanted = QString::fromStdString(expected::text(n));
    // An empty expected text would let an empty actual text pass the comparison below.
    QVERIFY(!wanted.isEmpty());
    // QCOMPARE on the whole text would print two long strings; the first
    // difference is what helps.
    qsizetype i = 0;
    // i stops at the first mismatch or at the shorter length: "abc" against "abd" gives 2, and
    // "ab" against "abc" also gives 2, showing "" against "c".
    while (i < actual.size() && i < wanted.size() && actual[i] == wanted[i])
        ++i;
    QVERIFY2(actual == wanted, qPrintable(QStringLiteral("first difference at %1: got \"%2\", "
                                                         "want \"%3\"")
                                              .arg(i)
                                              .arg(actual.mid(i, 30).toHtmlEscaped(),
                                                   wanted.mid(i, 30).toHtmlEscaped())));
    QVERIFY(!actual.endsWith('\n') && !actual.endsWith('\r'));
    // Every line break is a CR LF pair.
    QCOMPARE(actual.count('\r'), actual.count("\r\n"));
    QCOMPARE(actual.count('\n'), actual.count("\r\n"));
}

void tst_HelpTexts::otherNumbersGiveNoText_data()
{
    QTest::addColumn<int>("n");
    QTest::newRow("0") << 0;
    QTest::newRow("4") << 4;
    QTest::newRow("-1") << -1;
}

void tst_HelpTexts::otherNumbersGiveNoText()
{
    QFETCH(int, n);
    QVERIFY(HelpTexts::text(n).empty());
}

QTEST_APPLESS_MAIN(tst_HelpTexts)
#include "tst_HelpTexts.moc"
