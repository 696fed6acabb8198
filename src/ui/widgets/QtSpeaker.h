#pragma once

#include "CallQueue.h"
#include "Speaker.h"

#include <QString>

#include <memory>
#include <optional>

class QTextToSpeech;
class QTimer;

namespace tembrel {

// The caller's voice through Qt's text to speech, with whatever engine the
// machine has (Debian's offline flite voice: no network, no daemon). The
// engine and its voice are loaded when first needed (the Settings menu asks
// whether a sound output is there, or the first call), not before: while
// the caller is off, start-up loads nothing of them.
//
// Calls wait in a CallQueue. The engine is handed one call at a time, and
// the next only once it reports the one before over: by its end, by an
// error and the end of the engine's own clean-up, or, where it reports
// nothing, by a timer. It is never stopped while it speaks, nor handed a call
// while it cleans up after an error: Qt 6.4's flite engine drops its audio
// device then, and a call that arrives meanwhile can crash it. Calls given
// up are logged as warnings in the category "tembrel.caller"; with
// QT_LOGGING_RULES="tembrel.caller=true" every call and every report of the
// engine is logged too.
class QtSpeaker final : public Speaker, private CallQueue::Voice {
public:
    // How long to wait for the engine, in milliseconds; tests pass 0.
    struct Waits {
        // How long a call may take, in place of CallQueue::allowanceMs().
        std::optional<int> stuckAfterMs;
        // How long a stuck engine has to settle after it was stopped.
        int settleMs = 500;
    };

    // engine names the text-to-speech engine, empty for the machine's
    // default.
    explicit QtSpeaker(QString engine = {});
    QtSpeaker(QString engine, Waits waits);
    ~QtSpeaker() override;

    // Looked up once: whether Qt finds a text-to-speech engine, and whether
    // that engine finds a sound output to play on.
    SpeechSupport support() override;
    void say(const std::string &text) override;
    void stop() override;

private:
    // Where the call handed to the engine stands.
    enum class InFlight {
        None,    // the engine is free
        Current, // the queue's current call
        LetGo,   // a call the queue no longer waits for, still being said
    };

    void start(const std::string &call, bool again) override;
    void halt() override;

    void makeEngine();
    // Hands the waiting call to the engine when the engine is free.
    void pump();
    // The call handed to the engine is over, said or not (the reason).
    void over(const QString &failure);
    void stuck();
    // Why the call handed to the engine failed, or empty when it did not.
    QString failure() const;

    const QString m_engine;
    const Waits m_waits;
    std::optional<SpeechSupport> m_support;
    std::unique_ptr<QTextToSpeech> m_speech;
    // Ends a call that the engine never reports as over.
    std::unique_ptr<QTimer> m_watch;
    CallQueue m_calls{*this};

    struct Waiting {
        std::string call;
        bool again = false;
    };
    std::optional<Waiting> m_waiting;
    InFlight m_inFlight = InFlight::None;
    std::string m_saying;
    // The engine has begun to speak the call (its next Ready is its end).
    bool m_begun = false;
    // The engine reported an error for the call: its next Ready ends it.
    QString m_error;
    // The engine was stopped for taking too long and is given time to settle.
    bool m_stopping = false;
};

} // namespace tembrel
