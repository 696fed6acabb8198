#include "app/FontConfigWarmUp.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace tembrel {

// Fontconfig's initialisation is thread-safe: should Qt ask for the
// configuration before this thread is done, one of the two readings is kept
// and the other dropped.
FontConfigWarmUp::FontConfigWarmUp()
{
    try {
        m_thread = std::thread([] { FcInit(); });
    } catch (const std::system_error &) {
        // No thread to spare: Qt reads the configuration when it needs it.
    }
}

FontConfigWarmUp::~FontConfigWarmUp()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace tembrel
