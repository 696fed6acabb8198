#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

namespace tembrel {

// The caller's calls in the order they were made, for a voice that says one
// at a time. A call made while another is being said waits for it: none is
// cut short by the next, and none talks across another. The voice reports
// back when it has said a call or could not; a call that fails is tried
// once more and then given up, so that the calls behind it are still said.
class CallQueue {
public:
    // What speaks: Qt's text to speech in the program, a stand-in in tests.
    class Voice {
    public:
        virtual ~Voice() = default;
        // Begins to say call, again after it failed when again is true; the
        // voice then reports finished() or failed().
        virtual void start(const std::string &call, bool again) = 0;
        // Lets go of the call being said: its end is no longer reported.
        virtual void halt() = 0;
    };

    explicit CallQueue(Voice &voice);

    // Says call now if the voice is quiet, else after the calls made before.
    void add(std::string call);
    // Lets go of the call being said and forgets those waiting (after a turn
    // is taken back they are out of date).
    void clear();
    // The voice has said the current call: the next one begins.
    void finished();
    // The voice could not say the current call. The first time it is said
    // again; the second time it is given up and returned, for the log. The
    // next call begins either way. Nothing is returned or started when no
    // call was being said (a late report of a call already cleared).
    std::optional<std::string> failed();

    // The call being said, or null while the voice is quiet.
    const std::string *current() const;
    // How many calls wait behind the current one.
    std::size_t waiting() const { return m_waiting.size(); }

    // How long the voice may take over call before it is taken to be stuck
    // and the call counts as failed, in milliseconds. Several times what a
    // voice needs (about 12 characters a second), so that a slow machine is
    // never cut short, yet a stuck voice holds up the match's calls only for
    // seconds.
    static int allowanceMs(const std::string &call);

private:
    void startNext();

    Voice &m_voice;
    std::deque<std::string> m_waiting;
    std::optional<std::string> m_current;
    bool m_retried = false;
};

} // namespace tembrel
