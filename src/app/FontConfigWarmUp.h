#pragma once

#include <thread>

namespace tembrel {

// Reads the system's font configuration on another thread while the
// program loads its toolkit. Reading it (dozens of XML files) is the
// largest single cost of the start-up, and the first screen's first text
// waits for it; begun before the application object, it runs beside the
// loading of the window system's plugin and the building of the screen,
// and Qt finds it done. Made first thing in main(); the destructor waits
// for the thread.
class FontConfigWarmUp {
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp();

    FontConfigWarmUp(const FontConfigWarmUp &) = delete;
    FontConfigWarmUp &operator=(const FontConfigWarmUp &) = delete;

private:
    std::thread m_thread;
};

} // namespace tembrel
