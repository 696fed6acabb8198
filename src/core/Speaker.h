#pragma once

#include <string>

namespace tembrel {

// Whether the caller can be heard on this machine.
enum class SpeechSupport {
    Ready,
    // No text-to-speech voice is installed.
    NoVoice,
    // A voice is there, but no sound output to play it on.
    NoSoundOutput,
};

// The caller's voice: the game screen hands it what to say out loud, and
// nothing waits for it. The program speaks through Qt's text to speech;
// tests hand in a stand-in that writes down what would be said.
class Speaker {
public:
    virtual ~Speaker() = default;

    // Whether a voice and a sound output can be found on this machine;
    // without both the caller cannot be switched on.
    virtual SpeechSupport support() = 0;
    bool available() { return support() == SpeechSupport::Ready; }
    // Says text once the calls made before it have been said: each call is
    // heard whole, in the order the calls were made.
    virtual void say(const std::string &text) = 0;
    // Stops whatever is being said and forgets the calls still waiting.
    virtual void stop() = 0;
};

} // namespace tembrel
