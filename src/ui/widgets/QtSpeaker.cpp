#include "widgets/QtSpeaker.h"

#include <QLoggingCategory>
#include <QTextToSpeech>
#include <QTimer>

#include <utility>

namespace tembrel {

namespace {

Q_LOGGING_CATEGORY(callerLog, "tembrel.caller", QtWarningMsg)

// A second try is said a little slower. Qt 6.4's flite engine fails a call
// whose sound fills its last block of samples exactly, and fails it again
// every time at the same pace; at another pace the sound has another length.
constexpr double AgainRate = -0.1;

} // namespace

QtSpeaker::QtSpeaker(QString engine) : QtSpeaker(std::move(engine), Waits{}) {}

QtSpeaker::QtSpeaker(QString engine, Waits waits) : m_engine(std::move(engine)), m_waits(waits) {}

QtSpeaker::~QtSpeaker()
{
    // No late report of the engine may reach the members already gone.
    if (m_speech)
        m_speech->disconnect();
}

SpeechSupport QtSpeaker::support()
{
    if (m_support)
        return *m_support;
    // The engines' plugin descriptions are read without loading an engine;
    // whether a sound output is there only the engine can tell.
    const QStringList engines = QTextToSpeech::availableEngines();
    if (m_engine.isEmpty() ? engines.isEmpty() : !engines.contains(m_engine)) {
        m_support = SpeechSupport::NoVoice;
        return *m_support;
    }
    makeEngine();
    if (m_speech->errorReason() == QTextToSpeech::ErrorReason::Playback)
        m_support = SpeechSupport::NoSoundOutput;
    else if (m_speech->state() == QTextToSpeech::Error)
        m_support = SpeechSupport::NoVoice;
    else
        m_support = SpeechSupport::Ready;
    if (*m_support != SpeechSupport::Ready) {
        qCDebug(callerLog).noquote() << "no caller:" << m_speech->errorString();
        m_speech.reset();
        m_watch.reset();
    }
    return *m_support;
}

void QtSpeaker::say(const std::string &text)
{
    qCDebug(callerLog).noquote() << "call:" << QString::fromStdString(text);
    if (!available())
        return;
    m_calls.add(text);
}

void QtSpeaker::stop()
{
    m_calls.clear();
}

void QtSpeaker::start(const std::string &call, bool again)
{
    m_waiting = Waiting{call, again};
    pump();
}

void QtSpeaker::halt()
{
    // The call being said ends by itself; cutting it short would have the
    // engine drop its audio device while the next call may already arrive.
    m_waiting.reset();
    if (m_inFlight == InFlight::Current)
        m_inFlight = InFlight::LetGo;
}

void QtSpeaker::pump()
{
    if (m_inFlight != InFlight::None || !m_waiting)
        return;
    const Waiting next = *std::exchange(m_waiting, std::nullopt);
    m_inFlight = InFlight::Current;
    m_saying = next.call;
    m_begun = false;
    m_error.clear();
    m_watch->start(m_waits.stuckAfterMs.value_or(CallQueue::allowanceMs(next.call)));
    m_speech->setRate(next.again ? AgainRate : 0.0);
    m_speech->say(QString::fromStdString(next.call));
}

void QtSpeaker::makeEngine()
{
    m_speech = std::make_unique<QTextToSpeech>(m_engine);
    qCDebug(callerLog).noquote() << "engine:" << m_speech->engine()
                                 << "state:" << m_speech->state();
    m_watch = std::make_unique<QTimer>();
    m_watch->setSingleShot(true);
    QObject::connect(m_watch.get(), &QTimer::timeout, m_speech.get(), [this] { stuck(); });
    QObject::connect(m_speech.get(), &QTextToSpeech::stateChanged, m_speech.get(),
                     [this](QTextToSpeech::State state) {
                         qCDebug(callerLog) << "state:" << state;
                         if (m_inFlight == InFlight::None)
                             return;
                         if (state == QTextToSpeech::Speaking)
                             m_begun = true;
                         else if (state == QTextToSpeech::Ready &&
                                  (m_begun || !m_error.isEmpty() || m_stopping))
                             over(failure());
                     });
    // The engine cleans up after an error and then reports Ready: the call
    // is over only then.
    QObject::connect(m_speech.get(), &QTextToSpeech::errorOccurred, m_speech.get(),
                     [this](QTextToSpeech::ErrorReason, const QString &text) {
                         qCDebug(callerLog).noquote() << "error:" << text;
                         if (m_inFlight != InFlight::None && m_error.isEmpty())
                             m_error = text.isEmpty() ? QStringLiteral("error") : text;
                     });
}

void QtSpeaker::stuck()
{
    if (m_inFlight == InFlight::None)
        return;
    if (!m_stopping) {
        // Stopped, the engine reports Ready once it has let go of its audio
        // device; one that does not is taken to have settled after a while.
        m_stopping = true;
        m_speech->stop();
        m_watch->start(m_waits.settleMs);
        return;
    }
    over(failure());
}

QString QtSpeaker::failure() const
{
    if (!m_error.isEmpty())
        return m_error;
    return m_stopping ? QStringLiteral("the voice did not finish it in time") : QString();
}

void QtSpeaker::over(const QString &failure)
{
    m_watch->stop();
    const InFlight was = std::exchange(m_inFlight, InFlight::None);
    const std::string call = std::exchange(m_saying, std::string());
    m_begun = false;
    m_stopping = false;
    m_error.clear();
    if (was == InFlight::Current) {
        if (failure.isEmpty()) {
            m_calls.finished();
        } else {
            qCDebug(callerLog).noquote()
                << "failed:" << QString::fromStdString(call) << "-" << failure;
            if (const std::optional<std::string> givenUp = m_calls.failed())
                qCWarning(callerLog).noquote()
                    << "call not heard:" << QString::fromStdString(*givenUp) << "-" << failure;
        }
    }
    pump();
}

} // namespace tembrel
