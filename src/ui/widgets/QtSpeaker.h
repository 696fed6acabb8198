#pragma once

#include "Speaker.h"

#include <memory>
#include <optional>

class QTextToSpeech;

namespace tembrel {

// The caller's voice through Qt's text to speech, with whatever engine the
// machine has (Debian's offline flite voice: no network, no daemon). The
// engine and its voice are loaded at the first call, not before: while the
// caller is off nothing of it is in memory. Each call is also written to
// the log category "tembrel.caller" (QT_LOGGING_RULES="tembrel.caller=true").
class QtSpeaker final : public Speaker {
public:
    QtSpeaker();
    ~QtSpeaker() override;

    // Whether Qt finds a text-to-speech engine; looked up once.
    bool available() override;
    void say(const std::string &text) override;
    void stop() override;

private:
    std::optional<bool> m_available;
    std::unique_ptr<QTextToSpeech> m_speech;
};

} // namespace tembrel
