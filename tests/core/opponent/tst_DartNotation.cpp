/*
 * Tests ScoreDart, which turns a dart's text code into points and reports unreadable codes through
 * a dialogs object. RecordingDialogs keeps every box it is asked to show, and it can be given
 * answers in advance. This lets the tests require that readable codes show no box and that each
 * unreadable one shows exactly one Error box. A last test ties ScoreDart to Dart: every dart's
 * code must score what its points() gives.
 */
#include "RecordingDialogs.h"
#include "opponent/Dart.h"
#include "opponent/DartNotation.h"

#include <QTest>

#include <string>
#include <vector>

using namespace tembrel;
using tembrel::test::RecordingDialogs;

class tst_DartNotation : public QObject {
    Q_OBJECT

private slots:
    void scoreDart_data();
    void scoreDart();
    void unreadableCode_data();
    void unreadableCode();
    void dartValueAgreesWithItsCode();
};

void tst_DartNotation::scoreDart_data()
{
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<int>("points");

    QTest::newRow("T20") << QByteArray("T20") << 60;
    QTest::newRow("D16") << QByteArray("D16") << 32;
    QTest::newRow("S1") << QByteArray("S1") << 1;
    QTest::newRow("D1") << QByteArray("D1") << 2;
    QTest::newRow("T19") << QByteArray("T19") << 57;
    QTest::newRow("B") << QByteArray("B") << 25;
    QTest::newRow("BE") << QByteArray("BE") << 50;
    // A code starting with N scores 0 whatever follows, as "No score" and "Nothing" show.
    QTest::newRow("No score") << QByteArray("No score") << 0;

    QTest::newRow("lower-case t20") << QByteArray("t20") << 60;
    QTest::newRow("lower-case d20") << QByteArray("d20") << 40;
    QTest::newRow("lower-case s5") << QByteArray("s5") << 5;
    QTest::newRow("lower-case be") << QByteArray("be") << 50;
    QTest::newRow("lower-case b") << QByteArray("b") << 25;
    QTest::newRow("lower-case n") << QByteArray("n") << 0;

    // Only a code of exactly one character is the outer bull.
    QTest::newRow("B with a trailing blank") << QByteArray("B ") << 50;
    // Bull, and not only BE, gives 50.
    QTest::newRow("Bull") << QByteArray("Bull") << 50;
    QTest::newRow("any N word") << QByteArray("Nothing") << 0;

    // The number is read from the start of the text after the letter.
    QTest::newRow("trailing blank") << QByteArray("T20 ") << 60;
    // Reading stops at the first character that cannot continue the number, so trailing text is
    // ignored.
    QTest::newRow("trailing text") << QByteArray("T20 (Dead)") << 60;
    QTest::newRow("leading zeros") << QByteArray("S007") << 7;
    QTest::newRow("letter only") << QByteArray("T") << 0;
    QTest::newRow("no number") << QByteArray("Tx") << 0;
    // A blank straight after the letter means no number is read, so the code scores 0 rather than
    // 60.
    QTest::newRow("blank before the number") << QByteArray("T 20") << 0;
    // Signs are not accepted, so S-5 and S+5 score 0, not -5 or 5.
    QTest::newRow("minus sign") << QByteArray("S-5") << 0;
    QTest::newRow("plus sign") << QByteArray("S+5") << 0;
    // inf and nan, which a float parser may accept, count as no number here.
    QTest::newRow("inf is no number") << QByteArray("Tinf") << 0;
    QTest::newRow("nan is no number") << QByteArray("Snan") << 0;
    // Only the 1 of 1e3 is read, so the code scores 1, not 1000.
    QTest::newRow("no exponent") << QByteArray("S1e3") << 1;
    // A point with no digits scores 0, while D.75 below shows that digits after a point are read.
    QTest::newRow("point alone") << QByteArray("S.") << 0;

    // Fractions are multiplied, then rounded to the nearest, ties to even.
    QTest::newRow("S2.5 ties down to 2") << QByteArray("S2.5") << 2;
    QTest::newRow("S3.5 ties up to 4") << QByteArray("S3.5") << 4;
    QTest::newRow("T2.5 is 7.5, ties to 8") << QByteArray("T2.5") << 8;
    QTest::newRow("T0.5 is 1.5, ties to 2") << QByteArray("T0.5") << 2;
    QTest::newRow("D0.25 is 0.5, ties to 0") << QByteArray("D0.25") << 0;
    QTest::newRow("D.75 is 1.5, ties to 2") << QByteArray("D.75") << 2;
    QTest::newRow("S1.4 rounds down") << QByteArray("S1.4") << 1;
    QTest::newRow("S1.6 rounds up") << QByteArray("S1.6") << 2;

    // Points stay in the 16-bit range: anything larger scores 32767.
    QTest::newRow("largest 16-bit single") << QByteArray("S32767") << 32767;
    QTest::newRow("largest 16-bit double") << QByteArray("D16383") << 32766;
    QTest::newRow("just below the limit") << QByteArray("S32767.49") << 32767;
    // 32767.5 ties to the even 32768, which the limit brings back to 32767.
    QTest::newRow("half above the limit") << QByteArray("S32767.5") << 32767;
    QTest::newRow("one above the limit") << QByteArray("S32768") << 32767;
    // 16384 doubled is 32768, one past the limit.
    QTest::newRow("double above the limit") << QByteArray("D16384") << 32767;
    QTest::newRow("T99999999999") << QByteArray("T99999999999") << 32767;
    // 400 nines go past the largest double, about 1.8e308, and must still give the limit.
    QTest::newRow("more digits than a double holds")
        << (QByteArray("S") + QByteArray(400, '9')) << 32767;
    // Three times ten to the power -401 is below the smallest positive double and scores 0.
    QTest::newRow("fraction smaller than a double holds")
        << (QByteArray("T0.") + QByteArray(400, '0') + "1") << 0;
    // Leading zeros of any length leave the number unchanged: D8 still gives 16.
    QTest::newRow("400 leading zeros") << (QByteArray("D") + QByteArray(400, '0') + "8") << 16;
}

void tst_DartNotation::scoreDart()
{
    QFETCH(QByteArray, code);
    QFETCH(int, points);
    RecordingDialogs dialogs;
    // The size is passed explicitly, so the view covers exactly the row's bytes.
    QCOMPARE(ScoreDart(std::string_view(code.constData(), std::size_t(code.size())), dialogs),
             points);
    // A readable code must score without showing any box.
    QVERIFY(dialogs.boxes().empty());
}

void tst_DartNotation::unreadableCode_data()
{
    QTest::addColumn<QByteArray>("code");
    // An empty code has no letter to read and counts as unreadable.
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("X5") << QByteArray("X5");
    // The letter must be the very first character: a leading blank makes the code unreadable,
    // unlike a trailing one.
    QTest::newRow("leading blank") << QByteArray(" T20");
    QTest::newRow("number only") << QByteArray("20");
    // E alone is no code, even though BE is.
    QTest::newRow("E") << QByteArray("E");
    QTest::newRow("non-ASCII first character") << QByteArray("\xc3\xa9"
                                                             "5");
}

void tst_DartNotation::unreadableCode()
{
    QFETCH(QByteArray, code);
    RecordingDialogs dialogs;
    // An Ok answer is queued for the single error box expected.
    dialogs.answer(Answer::Ok);
    // An unreadable code still returns 0 once the box is answered.
    QCOMPARE(ScoreDart(std::string_view(code.constData(), std::size_t(code.size())), dialogs), 0);
    QCOMPARE(dialogs.boxes().size(), std::size_t(1));
    const MessageBox &box = dialogs.boxes().front();
    // The two lines of the message are joined by CR LF, and the text must match exactly.
    QCOMPARE(QString::fromStdString(box.text), "Problem during counting\r\nWrong score");
    QCOMPARE(QString::fromStdString(box.title), "Error");
    QCOMPARE(box.buttons, Buttons::Ok);
    QCOMPARE(box.icon, Icon::Critical);
    QVERIFY(dialogs.scriptUsed());
}

// The engine scores a landed dart by its value, the person reads its code:
// both must give the same points for every dart on the board.
void tst_DartNotation::dartValueAgreesWithItsCode()
{
    // The three darts without a sector come first, then a single, double and treble for each
    // sector from 1 to 20: 63 darts in all.
    std::vector<Dart> darts{Dart::outerBull(), Dart::bullsEye(), Dart::noScore()};
    for (int sector = 1; sector <= 20; ++sector)
        for (Dart d : {Dart::single(sector), Dart::double_(sector), Dart::treble(sector)})
            darts.push_back(d);
    RecordingDialogs dialogs;
    for (const Dart &d : darts)
        QCOMPARE(d.points(), ScoreDart(d.code(), dialogs));
    QVERIFY(dialogs.boxes().empty());

    // Fixed values pin Dart::points itself, since the loop above only shows that the two ways
    // agree.
    QCOMPARE(Dart::treble(20).points(), 60);
    QCOMPARE(Dart::double_(16).points(), 32);
    QCOMPARE(Dart::single(7).points(), 7);
    QCOMPARE(Dart::bullsEye().points(), 50);
    QCOMPARE(Dart::outerBull().points(), 25);
    QCOMPARE(Dart::noScore().points(), 0);
}

QTEST_APPLESS_MAIN(tst_DartNotation)
#include "tst_DartNotation.moc"
