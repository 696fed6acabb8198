#include "CallQueue.h"

#include <QStringList>
#include <QTest>

using namespace tembrel;

namespace {

// A voice that writes down what it is told, for the test to answer in its
// place with finished() and failed().
class RecordingVoice final : public CallQueue::Voice {
public:
    QStringList heard;

    void start(const std::string &call, bool again) override
    {
        heard << QStringLiteral("%1 %2").arg(again ? "again" : "start",
                                             QString::fromStdString(call));
    }
    void halt() override { heard << QStringLiteral("halt"); }
};

} // namespace

// The order of the caller's calls: one at a time, each whole, in the order
// they were made; a failed call said once more; a take-back silencing them.
class tst_CallQueue : public QObject {
    Q_OBJECT

private slots:
    void script_data();
    void script();
    void allowanceCoversASlowVoice_data();
    void allowanceCoversASlowVoice();
};

void tst_CallQueue::script_data()
{
    // Steps: "add X" makes a call, "done" and "fail" are the voice's reports
    // on the call it is saying, "clear" is a turn taken back.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("heard");
    QTest::addColumn<QStringList>("givenUp");
    QTest::addColumn<QString>("current");
    QTest::addColumn<int>("waiting");

    QTest::newRow("calls during a call wait for it, in order")
        << QStringList{"add A", "add B", "add C"} << QStringList{"start A"} << QStringList{} << "A"
        << 2;
    QTest::newRow("each call starts as the one before finishes")
        << QStringList{"add A", "add B", "add C", "done", "done", "done"}
        << QStringList{"start A", "start B", "start C"} << QStringList{} << "" << 0;
    QTest::newRow("a call after the voice fell quiet starts at once")
        << QStringList{"add A", "done", "add B"} << QStringList{"start A", "start B"}
        << QStringList{} << "B" << 0;
    QTest::newRow("a failed call is said once more before the next")
        << QStringList{"add A", "add B", "fail", "done"}
        << QStringList{"start A", "again A", "start B"} << QStringList{} << "B" << 0;
    QTest::newRow("failing again it is given up and the next is said")
        << QStringList{"add A", "add B", "fail", "fail", "done"}
        << QStringList{"start A", "again A", "start B"} << QStringList{"A"} << "" << 0;
    QTest::newRow("every call has its own second try")
        << QStringList{"add A", "add B", "fail", "done", "fail", "done"}
        << QStringList{"start A", "again A", "start B", "again B"} << QStringList{} << "" << 0;
    QTest::newRow("the next call's try is its own after one given up")
        << QStringList{"add A", "add B", "fail", "fail", "fail", "done"}
        << QStringList{"start A", "again A", "start B", "again B"} << QStringList{"A"} << "" << 0;
    QTest::newRow("the last call given up leaves the voice free")
        << QStringList{"add A", "fail", "fail", "add B"}
        << QStringList{"start A", "again A", "start B"} << QStringList{"A"} << "B" << 0;
    QTest::newRow("a take-back silences the call and forgets the waiting")
        << QStringList{"add A", "add B", "add C", "clear", "add D"}
        << QStringList{"start A", "halt", "start D"} << QStringList{} << "D" << 0;
    QTest::newRow("late reports of a call taken back change nothing")
        << QStringList{"add A", "add B", "clear", "done", "fail", "fail", "add C", "add D"}
        << QStringList{"start A", "halt", "start C"} << QStringList{} << "C" << 1;
    QTest::newRow("reports while quiet change nothing")
        << QStringList{"done", "fail", "fail", "add A"} << QStringList{"start A"} << QStringList{}
        << "A" << 0;
}

void tst_CallQueue::script()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, heard);
    QFETCH(QStringList, givenUp);
    QFETCH(QString, current);
    QFETCH(int, waiting);

    RecordingVoice voice;
    CallQueue calls(voice);
    QStringList lost;
    for (const QString &step : steps) {
        if (step.startsWith(QLatin1String("add ")))
            calls.add(step.mid(4).toStdString());
        else if (step == QLatin1String("done"))
            calls.finished();
        else if (step == QLatin1String("fail")) {
            if (const std::optional<std::string> call = calls.failed())
                lost << QString::fromStdString(*call);
        } else if (step == QLatin1String("clear"))
            calls.clear();
        else
            QFAIL(qPrintable(QStringLiteral("unknown step %1").arg(step)));
    }
    QCOMPARE(voice.heard, heard);
    QCOMPARE(lost, givenUp);
    QCOMPARE(calls.current() ? QString::fromStdString(*calls.current()) : QString(), current);
    QCOMPARE(calls.waiting(), std::size_t(waiting));
}

void tst_CallQueue::allowanceCoversASlowVoice_data()
{
    QTest::addColumn<QString>("call");
    QTest::newRow("a short call") << "Sixty.";
    QTest::newRow("one of the longest")
        << "Game shot, and the third set, to the Kestro Player! You require 170.";
}

void tst_CallQueue::allowanceCoversASlowVoice()
{
    QFETCH(QString, call);
    // flite says about 12 characters a second; a machine busy elsewhere may
    // take twice as long and must not lose the call for it. A stuck voice
    // must not hold up the calls behind it for long either.
    const int needs = int(call.size()) * 1000 / 12;
    const int allowance = CallQueue::allowanceMs(call.toStdString());
    QVERIFY2(allowance >= 2 * needs, qPrintable(QString::number(allowance)));
    QVERIFY2(allowance <= 20000, qPrintable(QString::number(allowance)));
}

QTEST_APPLESS_MAIN(tst_CallQueue)
#include "tst_CallQueue.moc"
