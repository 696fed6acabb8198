#pragma once

#include <string>

namespace tembrel {

// The caller's voice: the game screen hands it what to say out loud, and
// nothing waits for it. The program speaks through Qt's text to speech;
// tests hand in a stand-in that writes down what would be said.
class Speaker {
public:
    virtual ~Speaker() = default;

    // Whether a voice can be found on this machine; without one the caller
    // cannot be switched on.
    virtual bool available() = 0;
    // Says text now, cutting short whatever is still being said: a call
    // never waits in a queue behind an older one.
    virtual void say(const std::string &text) = 0;
    // Stops whatever is being said.
    virtual void stop() = 0;
};

} // namespace tembrel
