// The fake engine below is a plugin built into this test.
#define QT_STATICPLUGIN

#include "widgets/QtSpeaker.h"

#include <QTest>
#include <QTextToSpeechEngine>
#include <QTextToSpeechPlugin>
#include <QtPlugin>

using namespace tembrel;

Q_DECLARE_METATYPE(tembrel::SpeechSupport)

namespace {

// A text-to-speech engine that says nothing: it writes down what it is
// asked, and reports states and errors when the test tells it to, as
// Qt's engines do from their own threads.
class FakeSpeechEngine final : public QTextToSpeechEngine {
public:
    // What the next engine finds as it is made.
    static inline QTextToSpeech::ErrorReason madeWith = QTextToSpeech::ErrorReason::NoError;
    static inline QTextToSpeech::State madeIn = QTextToSpeech::Ready;
    // The engine alive, if any.
    static inline FakeSpeechEngine *current = nullptr;

    // Every text said and every stop, in order; a text said at another
    // pace than the usual one with its rate ("Sixty. @-0.1").
    QStringList heard;

    explicit FakeSpeechEngine(QObject *parent)
        : QTextToSpeechEngine(parent), m_reason(madeWith), m_state(madeIn)
    {
        current = this;
    }
    ~FakeSpeechEngine() override { current = nullptr; }

    void report(QTextToSpeech::State state)
    {
        m_state = state;
        emit stateChanged(state);
    }
    void fail(const QString &why)
    {
        m_reason = QTextToSpeech::ErrorReason::Playback;
        report(QTextToSpeech::Error);
        emit errorOccurred(m_reason, why);
    }
    // A call heard from beginning to end.
    void sayIt()
    {
        report(QTextToSpeech::Speaking);
        report(QTextToSpeech::Ready);
    }

    void say(const QString &text) override
    {
        heard << (m_rate == 0 ? text : QStringLiteral("%1 @%2").arg(text).arg(m_rate));
    }
    void stop(QTextToSpeech::BoundaryHint) override { heard << QStringLiteral("(stop)"); }
    void pause(QTextToSpeech::BoundaryHint) override {}
    void resume() override {}
    QList<QLocale> availableLocales() const override { return {QLocale(QLocale::English)}; }
    QList<QVoice> availableVoices() const override { return {}; }
    double rate() const override { return m_rate; }
    bool setRate(double rate) override
    {
        m_rate = rate;
        return true;
    }
    double pitch() const override { return 0; }
    bool setPitch(double) override { return false; }
    QLocale locale() const override { return QLocale(QLocale::English); }
    bool setLocale(const QLocale &) override { return false; }
    double volume() const override { return 1; }
    bool setVolume(double) override { return false; }
    QVoice voice() const override { return {}; }
    bool setVoice(const QVoice &) override { return false; }
    QTextToSpeech::State state() const override { return m_state; }
    QTextToSpeech::ErrorReason errorReason() const override { return m_reason; }
    QString errorString() const override { return QStringLiteral("fake"); }

private:
    QTextToSpeech::ErrorReason m_reason;
    QTextToSpeech::State m_state;
    double m_rate = 0;
};

} // namespace

class FakeSpeechPlugin : public QObject, public QTextToSpeechPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.qt.speech.tts.plugin/6.0" FILE "FakeSpeechEngine.json")
    Q_INTERFACES(QTextToSpeechPlugin)

public:
    QTextToSpeechEngine *createTextToSpeechEngine(const QVariantMap &, QObject *parent,
                                                  QString *) const override
    {
        return new FakeSpeechEngine(parent);
    }
};

Q_IMPORT_PLUGIN(FakeSpeechPlugin)

// The program's voice on Qt's text to speech, with a fake engine: whether
// the caller can be heard, and the calls one at a time as the engine reports
// them said, failed or never ended.
class tst_QtSpeaker : public QObject {
    Q_OBJECT

private slots:
    void init();

    void supportAsTheEngineFindsIt_data();
    void supportAsTheEngineFindsIt();
    void callsWaitForTheEngine();
    void aTakenBackCallEndsBeforeTheNext();
    void failedPlaybackIsSaidAgainThenLogged();
    void aCallThatNeverEndsIsGivenUp();
    void anErrorWithoutAnEndIsGivenUpToo();

private:
    static constexpr auto Engine = "tembrel-test";
};

void tst_QtSpeaker::init()
{
    FakeSpeechEngine::madeWith = QTextToSpeech::ErrorReason::NoError;
    FakeSpeechEngine::madeIn = QTextToSpeech::Ready;
}

void tst_QtSpeaker::supportAsTheEngineFindsIt_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QTextToSpeech::ErrorReason>("reason");
    QTest::addColumn<QTextToSpeech::State>("state");
    QTest::addColumn<SpeechSupport>("support");

    using Reason = QTextToSpeech::ErrorReason;
    QTest::newRow("a voice and a sound output")
        << Engine << Reason::NoError << QTextToSpeech::Ready << SpeechSupport::Ready;
    // What Qt's flite engine says where no sound device or server is found.
    QTest::newRow("no sound output")
        << Engine << Reason::Playback << QTextToSpeech::Ready << SpeechSupport::NoSoundOutput;
    QTest::newRow("an engine without voices")
        << Engine << Reason::Configuration << QTextToSpeech::Error << SpeechSupport::NoVoice;
    QTest::newRow("no such engine on this machine")
        << "tembrel-none" << Reason::NoError << QTextToSpeech::Ready << SpeechSupport::NoVoice;
}

void tst_QtSpeaker::supportAsTheEngineFindsIt()
{
    QFETCH(QString, engine);
    QFETCH(QTextToSpeech::ErrorReason, reason);
    QFETCH(QTextToSpeech::State, state);
    QFETCH(SpeechSupport, support);
    FakeSpeechEngine::madeWith = reason;
    FakeSpeechEngine::madeIn = state;

    QtSpeaker speaker(engine);
    QVERIFY(!FakeSpeechEngine::current); // nothing loaded before it is asked
    QCOMPARE(speaker.support(), support);
    QCOMPARE(speaker.support(), support); // and asked again, the same
    if (support != SpeechSupport::Ready) {
        // The engine is not kept, and no call reaches it.
        QVERIFY(!FakeSpeechEngine::current);
        speaker.say("Sixty.");
        QVERIFY(!FakeSpeechEngine::current);
        return;
    }
    QVERIFY(FakeSpeechEngine::current);
    speaker.say("Sixty.");
    QCOMPARE(FakeSpeechEngine::current->heard, QStringList{"Sixty."});
}

void tst_QtSpeaker::callsWaitForTheEngine()
{
    QtSpeaker speaker(Engine);
    speaker.say("Sixty.");
    speaker.say("You require 41.");
    speaker.say("Game shot, and the leg, to you!");
    FakeSpeechEngine &engine = *FakeSpeechEngine::current;
    QCOMPARE(engine.heard, QStringList{"Sixty."});
    engine.report(QTextToSpeech::Speaking);
    QCOMPARE(engine.heard, QStringList{"Sixty."});
    engine.report(QTextToSpeech::Ready);
    QCOMPARE(engine.heard, (QStringList{"Sixty.", "You require 41."}));
    engine.sayIt();
    engine.sayIt();
    QCOMPARE(engine.heard,
             (QStringList{"Sixty.", "You require 41.", "Game shot, and the leg, to you!"}));
    // Quiet again: the next call is said at once.
    speaker.say("Twenty-six.");
    QCOMPARE(engine.heard.last(), QString("Twenty-six."));
}

void tst_QtSpeaker::aTakenBackCallEndsBeforeTheNext()
{
    QtSpeaker speaker(Engine);
    speaker.say("One hundred.");
    speaker.say("Sixty."); // waits
    FakeSpeechEngine &engine = *FakeSpeechEngine::current;
    engine.report(QTextToSpeech::Speaking);
    // The turn is taken back and the next turn played while "One hundred."
    // is still being said: the waiting call is forgotten, the new ones wait
    // for the engine, which is not stopped.
    speaker.stop();
    speaker.say("Forty-one.");
    speaker.say("You require 60.");
    QCOMPARE(engine.heard, QStringList{"One hundred."});
    engine.report(QTextToSpeech::Ready); // the end of "One hundred."
    QCOMPARE(engine.heard, (QStringList{"One hundred.", "Forty-one."}));
    engine.sayIt();
    QCOMPARE(engine.heard, (QStringList{"One hundred.", "Forty-one.", "You require 60."}));
}

void tst_QtSpeaker::failedPlaybackIsSaidAgainThenLogged()
{
    QtSpeaker speaker(Engine);
    speaker.say("Sixty. You require 41.");
    speaker.say("Twenty-six.");
    FakeSpeechEngine &engine = *FakeSpeechEngine::current;
    // Qt's flite engine reports the error, cleans up, then reports Ready:
    // nothing is handed to it before that.
    engine.report(QTextToSpeech::Speaking);
    engine.fail(QStringLiteral("Audio streaming error."));
    QCOMPARE(engine.heard, QStringList{"Sixty. You require 41."});
    engine.report(QTextToSpeech::Ready);
    // Said again, a little slower; the next call at the usual pace.
    QCOMPARE(engine.heard, (QStringList{"Sixty. You require 41.", "Sixty. You require 41. @-0.1"}));
    engine.sayIt();
    QCOMPARE(engine.heard.last(), QString("Twenty-six."));
    engine.sayIt();

    // Failing twice, it is given up and logged; the next call is still said.
    engine.heard.clear();
    speaker.say("Sixty. You require 41.");
    speaker.say("Forty-one.");
    const auto failAndCleanUp = [&] {
        engine.report(QTextToSpeech::Speaking);
        engine.fail(QStringLiteral("Audio streaming error."));
        engine.report(QTextToSpeech::Ready);
    };
    failAndCleanUp();
    QTest::ignoreMessage(QtWarningMsg, "call not heard: Sixty. You require 41. - Audio "
                                       "streaming error.");
    failAndCleanUp();
    QCOMPARE(engine.heard,
             (QStringList{"Sixty. You require 41.", "Sixty. You require 41. @-0.1", "Forty-one."}));
}

void tst_QtSpeaker::aCallThatNeverEndsIsGivenUp()
{
    // Every wait is 0 ms: each timer runs out at the next turn of the event
    // loop.
    QtSpeaker speaker(Engine, QtSpeaker::Waits{0, 0});
    speaker.say("Sixty.");
    speaker.say("Forty-one.");
    FakeSpeechEngine &engine = *FakeSpeechEngine::current;
    engine.report(QTextToSpeech::Speaking);
    // Its time is up: the engine is stopped and given time to settle, and
    // reports nothing (it is stuck); then the call is said again.
    QCoreApplication::processEvents();
    QCOMPARE(engine.heard, (QStringList{"Sixty.", "(stop)"}));
    QCoreApplication::processEvents();
    QCOMPARE(engine.heard, (QStringList{"Sixty.", "(stop)", "Sixty. @-0.1"}));
    // Stuck again: given up, logged, and the next call said.
    QCoreApplication::processEvents();
    QTest::ignoreMessage(QtWarningMsg,
                         "call not heard: Sixty. - the voice did not finish it in time");
    QCoreApplication::processEvents();
    QCOMPARE(engine.heard,
             (QStringList{"Sixty.", "(stop)", "Sixty. @-0.1", "(stop)", "Forty-one."}));
    // A late end of the stopped call does not end the next one.
    engine.report(QTextToSpeech::Ready);
    speaker.say("Twenty-six.");
    QCOMPARE(engine.heard.last(), QString("Forty-one."));
    engine.sayIt();
    QCOMPARE(engine.heard.last(), QString("Twenty-six."));
}

void tst_QtSpeaker::anErrorWithoutAnEndIsGivenUpToo()
{
    // An engine that reports an error and then nothing more.
    QtSpeaker speaker(Engine, QtSpeaker::Waits{0, 0});
    speaker.say("Sixty.");
    speaker.say("Forty-one.");
    FakeSpeechEngine &engine = *FakeSpeechEngine::current;
    engine.fail(QStringLiteral("Speech synthesizing failure."));
    for (int turn = 0; turn < 2; ++turn)
        QCoreApplication::processEvents();
    QCOMPARE(engine.heard, (QStringList{"Sixty.", "(stop)", "Sixty. @-0.1"}));
    engine.fail(QStringLiteral("Speech synthesizing failure."));
    QTest::ignoreMessage(QtWarningMsg, "call not heard: Sixty. - Speech synthesizing failure.");
    for (int turn = 0; turn < 2; ++turn)
        QCoreApplication::processEvents();
    QCOMPARE(engine.heard.last(), QString("Forty-one."));
}

QTEST_GUILESS_MAIN(tst_QtSpeaker)
#include "tst_QtSpeaker.moc"
