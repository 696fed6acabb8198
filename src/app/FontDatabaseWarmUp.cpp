#include "app/FontDatabaseWarmUp.h"

#include <QFontDatabase>
#include <QStringList>

namespace tembrel {

// QFontDatabase is thread-safe: the first caller loads the database under
// its lock, and the screens' first text finds it loaded or waits for it.
FontDatabaseWarmUp::FontDatabaseWarmUp() : m_thread([] { QFontDatabase::families(); }) {}

FontDatabaseWarmUp::~FontDatabaseWarmUp()
{
    m_thread.join();
}

} // namespace tembrel
