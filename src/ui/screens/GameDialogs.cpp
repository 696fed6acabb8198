/*
 * Runs each game question through one wrapper. The wrapper calls the screen's before hook, asks
 * either the injected Dialogs or the real box, then calls the after hook. It calls that hook even
 * when the question throws, and then rethrows. The two question forms are made on first use and
 * kept for later questions.
 */
#include "screens/GameDialogs.h"

#include "screens/frmDoubleDarts.h"
#include "screens/frmWichDart.h"

#include <utility>

namespace tembrel {

GameDialogs::GameDialogs(QWidget *screen, Dialogs *injected, std::function<void()> beforeQuestion,
                         std::function<void()> afterQuestion)
    : QtDialogs(screen), m_injected(injected), m_before(std::move(beforeQuestion)),
      m_after(std::move(afterQuestion))
{
}

// The after hook runs on both the normal and the throwing path, so the screen is always restored
// after a box.
template <typename Ask> auto GameDialogs::ask(Ask &&question)
{
    m_before();
    try {
        auto answer = question();
        m_after();
        return answer;
    } catch (...) {
        m_after();
        throw;
    }
}

Answer GameDialogs::show(const MessageBox &box)
{
    return ask([&] { return m_injected ? m_injected->show(box) : QtDialogs::show(box); });
}

int GameDialogs::askNumberOfDarts(int restScore)
{
    return ask([&] {
        return m_injected ? m_injected->askNumberOfDarts(restScore) : wichDart()->ask(restScore);
    });
}

int GameDialogs::askDartsAtDouble(const DoubleDartCounts &counts)
{
    return ask([&] {
        return m_injected ? m_injected->askDartsAtDouble(counts) : doubleDarts()->ask(counts);
    });
}

frmDoubleDarts *GameDialogs::doubleDarts()
{
    // Made once and reused, so later questions reopen the same form.
    if (!m_doubleDarts)
        m_doubleDarts = new frmDoubleDarts(parent());
    return m_doubleDarts;
}

frmWichDart *GameDialogs::wichDart()
{
    if (!m_wichDart)
        m_wichDart = new frmWichDart(parent());
    return m_wichDart;
}

} // namespace tembrel
