#pragma once

#include "Speaker.h"

#include <string>
#include <vector>

namespace tembrel::test {

// A stand-in for the caller's voice: it writes down, in order, every call it
// is asked to say and every stop, and finds a voice and a sound output or
// not, as the test says.
class RecordingSpeaker final : public Speaker {
public:
    // What a stop looks like in said().
    static constexpr const char *Stop = "(stop)";

    SpeechSupport found = SpeechSupport::Ready;

    SpeechSupport support() override
    {
        ++m_lookups;
        return found;
    }
    void say(const std::string &text) override { m_said.push_back(text); }
    void stop() override { m_said.emplace_back(Stop); }

    const std::vector<std::string> &said() const { return m_said; }
    int lookups() const { return m_lookups; }
    void clear() { m_said.clear(); }

private:
    std::vector<std::string> m_said;
    int m_lookups = 0;
};

} // namespace tembrel::test
