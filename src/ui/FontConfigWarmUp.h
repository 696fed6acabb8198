#pragma once

#include <thread>

namespace tembrel {

// Reads the system's font configuration on another thread while the
// program loads its toolkit. Reading it (dozens of XML files) is the
// largest single cost of the start-up, and the first screen's first text
// needs it. Begun before the application object, it runs beside the
// loading of the window system's plugin.
//
// Fontconfig does not wait for a reading in progress: a second caller reads
// everything again. So main() calls wait() once the application object
// exists, before anything can ask Qt for a font; Qt then finds the
// configuration read.
class FontConfigWarmUp {
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp();

    FontConfigWarmUp(const FontConfigWarmUp &) = delete;
    FontConfigWarmUp &operator=(const FontConfigWarmUp &) = delete;

    // Returns once the configuration has been read.
    void wait();

private:
    std::thread m_thread;
};

} // namespace tembrel
