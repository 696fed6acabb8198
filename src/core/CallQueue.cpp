/*
 * Keeps one call at a time with the voice: add starts a call only when none is current, and
 * finished or failed hand on to startNext.
 */
#include "CallQueue.h"

#include <utility>

namespace tembrel {

CallQueue::CallQueue(Voice &voice) : m_voice(voice) {}

void CallQueue::add(std::string call)
{
    m_waiting.push_back(std::move(call));
    if (!m_current)
        startNext();
}

void CallQueue::clear()
{
    m_waiting.clear();
    if (m_current) {
        m_current.reset();
        m_voice.halt();
    }
}

void CallQueue::finished()
{
    if (!m_current)
        return;
    m_current.reset();
    startNext();
}

std::optional<std::string> CallQueue::failed()
{
    if (!m_current)
        return std::nullopt;
    // startNext clears m_retried, so each call gets one retry.
    if (!m_retried) {
        m_retried = true;
        m_voice.start(*m_current, true);
        return std::nullopt;
    }
    // Taking the call out before startNext lets it be returned after the next call has started.
    std::optional<std::string> givenUp = std::exchange(m_current, std::nullopt);
    startNext();
    return givenUp;
}

const std::string *CallQueue::current() const
{
    return m_current ? &*m_current : nullptr;
}

int CallQueue::allowanceMs(const std::string &call)
{
    // A 12-character call gets 3000 + 12 × 200 = 5400 ms.
    return 3000 + 200 * static_cast<int>(call.size());
}

void CallQueue::startNext()
{
    m_retried = false;
    if (m_waiting.empty())
        return;
    m_current = std::move(m_waiting.front());
    m_waiting.pop_front();
    m_voice.start(*m_current, false);
}

} // namespace tembrel
