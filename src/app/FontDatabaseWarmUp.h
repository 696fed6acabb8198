#pragma once

#include <thread>

namespace tembrel {

// Loads the system's font database on another thread while the first
// screen is being built. Reading the font configuration is the largest
// single cost of the start-up, and the screen's first text waits for it;
// begun at once, it runs beside the building of the windows and pictures.
// The destructor waits for the thread: it must run before the application
// object goes.
class FontDatabaseWarmUp {
public:
    FontDatabaseWarmUp();
    ~FontDatabaseWarmUp();

    FontDatabaseWarmUp(const FontDatabaseWarmUp &) = delete;
    FontDatabaseWarmUp &operator=(const FontDatabaseWarmUp &) = delete;

private:
    std::thread m_thread;
};

} // namespace tembrel
