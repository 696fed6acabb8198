#pragma once

#include "ScreenFlow.h"

#include <QStringList>

#include <memory>

namespace tembrel::test {

// The objectNames of the visible top-level windows, sorted.
QStringList visibleScreens();

// Deletes the screens that were handed to deleteLater(), as the event loop
// would on its next pass.
void deleteDiscarded();

// The program's chain of screens for a test that plays through the real
// screens: a flow started with the test's stand-ins, and taken down again
// with every screen it made. A test uses it like a pointer to the flow.
class ScreenFlowFixture {
public:
    // Starts a new flow in place of the last one; true once the options
    // screen is on screen.
    [[nodiscard]] bool start(const ScreenFlow::Seams &seams);
    // Deletes the flow and every screen it discarded.
    void stop();

    ScreenFlow *get() const { return m_flow.get(); }
    ScreenFlow *operator->() const { return m_flow.get(); }

    // Clicks the option of this objectName on the options screen.
    void chooseOption(const QString &name) const;
    // A press at the dartboard picture's centre on the bull-off screen: the
    // person's distance is 243 twips.
    void pressOnBull() const;

private:
    std::unique_ptr<ScreenFlow> m_flow;
};

} // namespace tembrel::test
